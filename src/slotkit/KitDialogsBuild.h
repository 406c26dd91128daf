#pragma once
// Builders of the kit's dialogs (each hides itself when it wakes; show them through their
// class-wide operations).

namespace gild {
class Node;
}

namespace Vexa {

void BuildMessageBox(gild::Node* canvas);
void BuildSplash(gild::Node* canvas);
void BuildShop(gild::Node* canvas);
void BuildOptions(gild::Node* canvas);
/// The pay table of a machine with `rows` rows.
void BuildPayTable(gild::Node* canvas, int rows);
void BuildDoubleGame(gild::Node* canvas);

} // namespace Vexa
