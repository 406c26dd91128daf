#pragma once
// The movers of the runner's obstacles and backdrop. Each sets its object's horizontal
// velocity when it starts (first enabled) and destroys the object once it is left of
// x = -20. Every obstacle carries all five obstacle movers, one of them enabled: switching
// to a faster one speeds the obstacle up at once.

#include "engine/Behaviour.h"

namespace gild {

class MoveLeft : public Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    explicit MoveLeft(float speed) : speed_(speed) {}

private:
    float speed_;
};

class MoveObs4 : public MoveLeft {
public:
    MoveObs4() : MoveLeft(4) {}
};
class MoveObs5 : public MoveLeft {
public:
    MoveObs5() : MoveLeft(5) {}
};
class MoveObs6 : public MoveLeft {
public:
    MoveObs6() : MoveLeft(6) {}
};
class MoveObs7 : public MoveLeft {
public:
    MoveObs7() : MoveLeft(7) {}
};
class MoveObs8 : public MoveLeft {
public:
    MoveObs8() : MoveLeft(8) {}
};
/// The backdrop's mover, at the first obstacles' speed.
class MoveBG : public MoveLeft {
public:
    MoveBG() : MoveLeft(4) {}
};

} // namespace gild
