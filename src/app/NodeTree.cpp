/*
 * Writes a header line for the active scene, then walks down from the root nodes, parent before
 * children, printing one line per node.
 */
#include "app/NodeTree.h"

#include "engine/Engine.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace gild {
namespace {

// The demangler returns a malloc'ed buffer, hence the free deleter. If it fails, the raw name is
// used. The namespace prefix is cut, so "gild::Text" becomes "Text".
std::string TypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), &std::free);
    std::string s = status == 0 && name ? name.get() : t.name();
    if (s.rfind("gild::", 0) == 0) {
        s = s.substr(6);
    }
    return s;
}

void Print(const Node& n, std::ostream& out) {
    out << n.Path();
    if (!n.activeInHierarchy()) {
        out << " [hidden]";
    }
    if (n.tag() != "Untagged") {
        out << " tag=" << n.tag();
    }
    for (const auto& b : n.behaviours()) {
        const Behaviour& ref = *b;
        out << " <" << TypeName(typeid(ref)) << ">";
    }
    out << "\n";
    for (const Node* c : n.children()) {
        Print(*c, out);
    }
}

} // namespace

void PrintNodeTree(const Engine& engine, std::ostream& out) {
    out << "scene " << engine.activeScene().index << " " << engine.activeScene().name << "\n";
    for (const auto& n : engine.nodes()) {
        // Nodes with a parent are skipped here because the recursion from their root reaches them.
        if (!n->parent() && !n->destroyPending()) {
            Print(*n, out);
        }
    }
}

} // namespace gild
