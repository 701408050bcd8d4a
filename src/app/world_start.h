#pragma once
// --new-factory: the game boots into the Head Factory as always; once its scene controller runs, this travels
// to the New Factory the way the event's enter button does (MainMgr::JumpOtherWorld), once, starting an
// event period now when none is scheduled.

class NewFactoryStart {
public:
    // Call after every frame; true once the travel has been asked for.
    bool Poll();

private:
    bool asked_ = false;
};
