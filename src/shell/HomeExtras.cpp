/*
 * Keeps one builder per button name in a map shared by the whole program: registration fills it,
 * and the home scene's build looks builders up and runs them.
 */
#include "shell/HomeExtras.h"

#include <map>

namespace gild {
namespace {

std::map<std::string, HomeExtra>& Extras() {
    static std::map<std::string, HomeExtra> extras;
    return extras;
}

} // namespace

void AddHomeExtra(HomeExtra extra) {
    // The key is copied out first because the next statement moves extra away.
    std::string button = extra.button;
    Extras()[button] = std::move(extra);
}

std::function<void()> BuildHomeExtra(const std::string& button, Node* menuCanvas) {
    const auto it = Extras().find(button);
    if (it == Extras().end() || !it->second.build) {
        return {};
    }
    return it->second.build(menuCanvas);
}

} // namespace gild
