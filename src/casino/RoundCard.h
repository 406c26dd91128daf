#pragma once
// RoundCard: what a table shows while its round runs, in the place of its controls: that
// the round is under way and what is at stake. The card shows while every node of `covers`
// (the bet controls, the result screens) is hidden, and asks `describe` for its line each
// time it appears. It follows the covers as they are shown and hidden, within the same
// call, so it never shares a frame with a result screen.

#include "engine/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace gild {

class Image;
class Node;
class Text;

class RoundCard : public Behaviour {
public:
    Node* card = nullptr;
    Text* line = nullptr;
    Image* picture = nullptr; // for `describe` to change with the round
    std::function<std::string()> describe;

    /// Hides the card while `cover` is shown.
    void AddCover(Node* cover);
    /// Shows or hides the card by its covers.
    void Refresh();

    void OnStart() override { Refresh(); }

private:
    std::vector<Node*> covers_;
};

} // namespace gild
