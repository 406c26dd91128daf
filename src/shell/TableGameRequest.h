#pragma once
// TableGameRequest: the casino table game the player chose on the home screen ("Play" on
// the coin flip's panel, say). The casino hub takes it when it starts and opens on that
// game instead of its chooser. Games are numbered as in the hub: 1 colour wheel, 2 coin
// flip, 3 dice, 4 lucky spinner.

namespace gild {

class TableGameRequest {
public:
    /// Asks for game 1 to 4; other values ask for nothing.
    static void Ask(int game) { asked_ = game >= 1 && game <= 4 ? game : 0; }
    /// The game asked for (0 when none), which is forgotten.
    static int Take() {
        const int game = asked_;
        asked_ = 0;
        return game;
    }

private:
    static inline int asked_ = 0;
};

} // namespace gild
