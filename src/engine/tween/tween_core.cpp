/*
 * Turns elapsed time into values: a play-head time becomes a pass index and a fraction of that
 * pass, the fraction is eased, and the result is written to the target. Frame time enters at
 * Advance, which uses up the delay and hands the rest to Goto; the first Goto reads the start
 * value and fixes the pass length. A sequence replaces Goto: it eases its own time into a position
 * on a time line and calls Goto on its children, which ignore Advance. A callback may kill the
 * tween that runs it, so after Fire returns false the caller must leave without touching the
 * tween's state.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/log.h"
#include "engine/tween/typed_text.h"

namespace eng {

namespace {

// Passes finished within one move beyond this are not reported one by one; only a pathological pass length
// (far below a frame) gets there, and reporting each would stall the frame.
constexpr int kMaxPassesPerMove = 10000;

// NaN, infinity and negative values all become 0, so later sums and divisions see finite times.
float SaneSeconds(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// The cap keeps the cast defined and leaves room to add 1 to the index. An exact multiple belongs
// to the next pass: 2.0 s with 1 s passes gives index 2, not the end of pass 1.
int PassIndex(double elapsed, double pass) {
    const double n = std::floor(elapsed / pass);
    return n >= static_cast<double>(std::numeric_limits<int>::max() - 1) ? std::numeric_limits<int>::max() - 1
                                                                         : static_cast<int>(n);
}

}  // namespace

// ---- TweenCore ------------------------------------------------------------------------------------------

float TweenCore::PassDuration() const {
    if (started_) return passDuration_;
    return speedBased ? 0.0f : SaneSeconds(duration);
}

// Before the start, loops may still be 0, which counts as one pass here.
double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(PassDuration()) * std::max(loops, 1);
}

void TweenCore::Link(const Object* owner) {
    const Ref<const Object> ref(owner);
    for (const Ref<const Object>& link : links_)
        if (link == ref && ref) return;
    // A null owner is stored as well, and TargetGone then ends the tween at its next check. The
    // test above drops repeated links to one live owner.
    links_.push_back(ref);
}

bool TweenCore::TargetGone() {
    for (const Ref<const Object>& link : links_)
        if (!link) return true;
    return targetAlive && !targetAlive();
}

// The flag goes down before the callbacks are released, so code that runs while their captures are
// destroyed already sees a dead tween.
void TweenCore::DieSilently() {
    active_ = false;
    ClearCallbacks();
}

// Links and targetAlive go too, so TargetGone reports false on a dead tween; check active_ before
// relying on it.
void TweenCore::ClearCallbacks() {
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    targetAlive = nullptr;
    links_.clear();
}

bool TweenCore::Fire(const TweenCallback& callback) {
    if (callback) {
        // A copy: the callback may replace or clear itself.
        TweenCallback run = callback;
        run();
    }
    return active_;
}

float TweenCore::EaseAt(float t) const {
    if (ease == Ease::Curve && easeCurve) return EaseValue(*easeCurve, t);
    return EaseValue(ease, t, overshootOrAmplitude, period);
}

// The order matters: Capture must come before ChangeSize, which measures the captured change, and
// OnStart runs last so that it sees the final pass length.
bool TweenCore::Startup() {
    if (TargetGone() || !Capture()) {
        DieSilently();
        return false;
    }
    // Set before OnStart fires, so a callback that moves or completes this tween does not start it
    // a second time.
    started_ = true;
    delayDone_ = true;
    if (ease == Ease::Unset) ease = settings ? settings->defaultEase : TweenSettings{}.defaultEase;
    if (loops == 0) loops = 1;
    if (loops < 0) loops = -1;
    float pass = SaneSeconds(duration);
    if (speedBased) {
        if (pass > 0.0f) {
            // A change of 90 degrees at 45 per second gives 2 seconds. No change gives a pass of
            // length 0.
            pass = SaneSeconds(ChangeSize() / pass);
        } else {
            Log::Warning("tween: a speed-based tween needs a speed above 0; it ends at once");
        }
    }
    passDuration_ = pass;
    return Fire(onStart);
}

void TweenCore::Advance(double dt) {
    if (!active_ || parent_) return;
    // Also while the delay runs, so that a dead owner's tween goes at once with everything it captured.
    if (TargetGone()) {
        DieSilently();
        return;
    }
    // Written this way round to turn NaN into 0 as well. A frame of zero length still goes on, so
    // a tween without delay starts even while its clock stands still.
    if (!(dt > 0.0)) dt = 0.0;
    if (!delayDone_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ < SaneSeconds(delay)) return;
        // Time beyond the delay is played, not lost: with a delay of 0.5 s, 0.48 s waited and a
        // frame of 0.03 s, the first pass begins at 0.01 s.
        dt = elapsedDelay_ - SaneSeconds(delay);
        delayDone_ = true;
    }
    Goto(elapsed_ + dt, true);
}

bool TweenCore::EnsureStarted() {
    return started_ || Startup();
}

void TweenCore::Goto(double to, bool forward) {
    if (!active_) return;
    if (!EnsureStarted()) return;
    // Checked again because OnStart, fired just above, may have destroyed the target.
    if (TargetGone()) {
        DieSilently();
        return;
    }
    const double full = FullDuration();
    if (!(to > 0.0)) to = 0.0;
    if (to > full) to = full;

    const double pass = passDuration_;
    int passIndex = 0;
    double t = 1.0;
    int done = 0;
    bool finished = false;
    if (pass <= 0.0) {
        if (loops < 0) {
            // An endless tween of no length: every forward move is one whole pass.
            passIndex = completedLoops_;
            done = forward && completedLoops_ < std::numeric_limits<int>::max() ? completedLoops_ + 1
                                                                                : completedLoops_;
        } else {
            // A finite tween of no length lands on the end of its last pass in one move; t is
            // still 1.
            passIndex = loops - 1;
            done = loops;
            finished = true;
        }
    } else if (loops >= 0 && to >= full) {
        // The exact end belongs to the last pass at t = 1. With 3 passes of 1 s, PassIndex would
        // put 3.0 s at the start of a fourth.
        passIndex = loops - 1;
        done = loops;
        finished = true;
    } else {
        passIndex = PassIndex(to, pass);
        // With 2 s passes, 5 s is pass 2 at t = 0.5, with two passes done.
        t = (to - passIndex * pass) / pass;
        done = passIndex;
    }
    elapsed_ = to;

    const bool backwards = loopType == LoopType::Yoyo && passIndex % 2 == 1;
    const int increment = loopType == LoopType::Incremental ? passIndex : 0;
    // Time is flipped before easing, so the way back retraces the same curve: t = 0.25 on an odd
    // pass is eased at 0.75.
    const float progress = static_cast<float>(backwards ? 1.0 - t : t);
    Apply(EaseAt(progress), increment);
    if (!Fire(onUpdate)) return;

    if (forward) {
        const int first = std::max(completedLoops_, done - kMaxPassesPerMove);
        for (int k = first; k < done; ++k) {
            // Raised before each callback, so that the callback reads a count that includes the
            // pass it is told about.
            completedLoops_ = k + 1;
            if (!Fire(onStepComplete)) return;
        }
    }
    // Also lowers the count after a backward move, which skips the loop above.
    completedLoops_ = done;
    if (!finished) {
        // Moving back off the end re-arms OnComplete for the next arrival there.
        complete_ = false;
        return;
    }
    if (!complete_) {
        complete_ = true;
        if (forward) Fire(onComplete);
    }
}

// The captured start value is kept, so a restarted pass begins where the first one did, not at the
// target's present value. A tween that has not started has written nothing and is left alone.
void TweenCore::Rewind() {
    if (!active_ || !started_) return;
    elapsed_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    if (TargetGone()) {
        DieSilently();
        return;
    }
    Apply(EaseAt(0.0f), 0);
}

bool TweenCore::FinishCurrentPass() {
    const bool backwards = loopType == LoopType::Yoyo && completedLoops_ % 2 == 1;
    const int increment = loopType == LoopType::Incremental ? completedLoops_ : 0;
    // An odd Yoyo pass ends at the start value, hence 0.
    Apply(EaseAt(backwards ? 0.0f : 1.0f), increment);
    return Fire(onUpdate);
}

void TweenCore::Kill(bool complete) {
    if (!active_) return;
    if (complete && !complete_) {
        // Completing a tween that still waits starts it first: it needs a start value and a pass
        // length before it can jump to the end, and OnStart fires too.
        if (!EnsureStarted()) return;
        if (loops >= 0) {
            Goto(FullDuration(), true);
        } else if (!TargetGone()) {
            // Endless: complete the pass in progress.
            if (FinishCurrentPass()) {
                complete_ = true;
                Fire(onComplete);
            }
        } else {
            DieSilently();
        }
        // The jump runs callbacks that may kill the tween themselves; going on would run the kill
        // steps twice.
        if (!active_) return;
    }
    if (TargetGone()) {
        DieSilently();
        return;
    }
    // Down before OnKill runs, so a Kill from inside that callback does nothing. The callback is
    // moved out first because ClearCallbacks empties its slot.
    active_ = false;
    if (IsSequence()) static_cast<SequenceCore*>(this)->KillAllChildren();
    TweenCallback killed = std::move(onKill);
    ClearCallbacks();
    if (killed) killed();
}

// ---- SequenceCore ---------------------------------------------------------------------------------------

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween, const char* what) {
    const char* refusal = nullptr;
    if (!active_)
        refusal = "the sequence is dead";
    else if (started_ || elapsedDelay_ > 0.0)
        refusal = "the sequence is already running";
    else if (tween && (tween.get() == this || !tween->active_ || tween->started_ || tween->parent_ ||
                       tween->elapsedDelay_ > 0.0))
        refusal = "the tween is running, dead or already in a sequence";
    if (!refusal) return true;
    Log::Format(LogLevel::Warning, "tween: {} refused: {}", what, refusal);
    return false;
}

bool SequenceCore::Place(double start, const std::shared_ptr<TweenCore>& tween) {
    TweenCore& child = *tween;
    // From here on Advance ignores the child, and the sequence moves it.
    child.parent_ = this;
    if (child.speedBased) {
        Log::Warning(
            "tween: a speed-based tween cannot be timed inside a sequence; its speed is used as a duration");
        child.speedBased = false;
    }
    if (child.loops < 0) {
        Log::Warning("tween: an endless tween inside a sequence plays one pass");
        child.loops = 1;
    }
    if (child.loops == 0) child.loops = 1;
    // The child's delay becomes part of its place on the time line.
    const double childStart = start + SaneSeconds(child.delay);
    child.delay = 0.0f;
    child.delayDone_ = true;
    Item item;
    item.start = childStart;
    // Needs the corrections above: a speed-based child would report length 0 and an endless one
    // infinity.
    item.end = childStart + child.FullDuration();
    item.tween = tween;
    items_.push_back(std::move(item));
    // The slot's start without the child's delay, so a joined tween does not inherit it. Appending
    // a 1 s tween with a 0.5 s delay at length 2 plays it from 2.5 to 3.5; a Join then starts at
    // 2, an Append at 3.5.
    lastStart_ = start;
    length_ = std::max(length_, items_.back().end);
    duration = static_cast<float>(length_);
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanAdd(tween, "append")) return false;
    return Place(length_, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanAdd(tween, "join")) return false;
    return Place(lastStart_, tween);
}

bool SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanAdd(tween, "insert")) return false;
    return Place(SaneSeconds(time), tween);
}

bool SequenceCore::AppendInterval(float interval) {
    if (!CanAdd(nullptr, "append interval")) return false;
    // A Join after an interval starts together with the interval, an Append after it.
    lastStart_ = length_;
    length_ += SaneSeconds(interval);
    duration = static_cast<float>(length_);
    return true;
}

bool SequenceCore::AppendCallback(TweenCallback callback) {
    if (!CanAdd(nullptr, "append callback")) return false;
    lastStart_ = length_;
    items_.push_back({length_, length_, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::InsertCallback(float time, TweenCallback callback) {
    if (!CanAdd(nullptr, "insert callback")) return false;
    const double at = SaneSeconds(time);
    lastStart_ = at;
    items_.push_back({at, at, nullptr, std::move(callback)});
    // A callback placed beyond the end lengthens the sequence up to it.
    length_ = std::max(length_, at);
    duration = static_cast<float>(length_);
    return true;
}

int SequenceCore::KillChildren(const void* target, bool complete) {
    int killed = 0;
    for (Item& item : items_) {
        if (!item.tween || !item.tween->active_) continue;
        if (item.tween->IsSequence())
            killed += static_cast<SequenceCore&>(*item.tween).KillChildren(target, complete);
        // Tested again because callbacks run while killing inside a nested sequence may have ended
        // it. A killed child keeps its slot, so the timing of the others does not shift.
        if (item.tween->active_ && item.tween->target == target) {
            item.tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void SequenceCore::DieSilently() {
    TweenCore::DieSilently();
    KillAllChildren();
}

// Items stay in the list, since this can run from a callback while MoveSpan still holds a
// reference to one of them.
void SequenceCore::KillAllChildren() {
    for (Item& item : items_) {
        if (!item.tween) continue;
        if (item.tween->IsSequence()) static_cast<SequenceCore&>(*item.tween).KillAllChildren();
        item.tween->DieSilently();
    }
}

double SequenceCore::TimelineAt(double local, bool backwards) const {
    const double pass = passDuration_;
    if (!(pass > 0.0)) return 0.0;
    // The ease bends the time of the whole pass, not each child. In a linear 4 s pass, local time
    // 1 maps to 1, or to 3 on an odd Yoyo pass. An ease that overshoots is held within the time
    // line below.
    const double t = std::clamp(local / pass, 0.0, 1.0);
    const double eased = EaseAt(static_cast<float>(backwards ? 1.0 - t : t));
    return std::clamp(eased * pass, 0.0, length_);
}

bool SequenceCore::MoveTimeline(double to, bool fire, bool includeStart) {
    if (to > position_) {
        // Stop at every start and end on the way, so that callbacks keep their time order even when a long
        // frame crosses several of them.
        std::vector<double> stops;
        for (const Item& item : items_) {
            if (item.start > position_ && item.start < to) stops.push_back(item.start);
            if (item.tween && item.end > position_ && item.end < to) stops.push_back(item.end);
        }
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        for (double stop : stops) {
            if (!MoveSpan(stop, fire, includeStart)) return false;
            // Just the first stretch may include its starting point; otherwise a callback sitting
            // on a stop would fire at the end of one stretch and again at the start of the next.
            includeStart = false;
        }
    }
    return MoveSpan(to, fire, includeStart);
}

bool SequenceCore::MoveSpan(double to, bool fire, bool includeStart) {
    const double from = position_;
    passFresh_ = false;
    if (to >= from) {
        for (size_t i = 0; i < items_.size(); ++i) {
            // Items may be appended to while callbacks run (refused once started), so index, never iterate.
            const Item& item = items_[i];
            // Relies on the items being sorted by start time, which EnsureStarted does.
            if (item.start > to) break;
            if (!item.tween) {
                const bool reached = includeStart ? item.start >= from : item.start > from;
                if (fire && reached && !Fire(item.callback)) return false;
                continue;
            }
            TweenCore& child = *item.tween;
            if (!child.active_) continue;
            // A finished child that lies behind is left alone, so it does not overwrite a later
            // child on the same target. With includeStart, a child ending exactly at the starting
            // point still plays, which lets items of no length at time 0 run.
            const bool passedBefore = includeStart ? item.end < from : item.end <= from;
            if (passedBefore && child.complete_) continue;
            // For a child from 1 to 3, position 2.5 is its own time 1.5, and position 5 is held at
            // its end, 2.
            child.Goto(std::clamp(to - item.start, 0.0, item.end - item.start), fire);
            if (!active_) return false;
        }
    } else {
        // Backwards, the items are undone last to first, so when several share a target the
        // earliest writes last and its value stands. Children that have not started have nothing
        // to undo.
        for (size_t i = items_.size(); i-- > 0;) {
            const Item& item = items_[i];
            if (!item.tween || !item.tween->active_ || !item.tween->started_) continue;
            if (item.end < to) continue;
            item.tween->Goto(std::clamp(to - item.start, 0.0, item.end - item.start), false);
            if (!active_) return false;
        }
    }
    position_ = to;
    return true;
}

bool SequenceCore::FinishCurrentPass() {
    const bool backwards = loopType == LoopType::Yoyo && completedLoops_ % 2 == 1;
    // A pass of which nothing has run includes its starting point, so callbacks at time 0 fire
    // here too.
    if (!MoveTimeline(TimelineAt(passDuration_, backwards), true, passFresh_)) return false;
    return Fire(onUpdate);
}

void SequenceCore::Rewind() {
    if (!active_ || !started_) return;
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->Rewind();
    elapsed_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    position_ = 0.0;
    // Lets callbacks at time 0 fire again on the next pass.
    passFresh_ = true;
}

bool SequenceCore::EnsureStarted() {
    if (started_) return true;
    // Timeline order: by start time, items added earlier first among equals.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    duration = static_cast<float>(length_);
    // ChangeSize is 0 for a sequence, so a speed would shrink the pass to nothing.
    speedBased = false;
    if (!Startup()) return false;
    passDuration_ = static_cast<float>(length_);
    return true;
}

void SequenceCore::Goto(double to, bool forward) {
    if (!active_) return;
    if (!EnsureStarted()) return;
    if (TargetGone()) {
        DieSilently();
        return;
    }
    const double full = FullDuration();
    if (!(to > 0.0)) to = 0.0;
    if (to > full) to = full;
    const double pass = passDuration_;
    const bool restart = loopType != LoopType::Yoyo;
    auto backwards = [this](int index) { return loopType == LoopType::Yoyo && index % 2 == 1; };

    if (!(pass > 0.0)) {
        // All items sit at time 0: every forward move plays the remaining passes at once (endless: one).
        elapsed_ = to;
        if (!forward) return;
        // Falls to 0 once a finite sequence has played all its passes, so further moves play
        // nothing.
        const int remaining = loops < 0 ? 1 : loops - completedLoops_;
        for (int k = 0; k < remaining; ++k) {
            if (!passFresh_ && restart) Rewind();
            if (!MoveTimeline(0.0, true, true)) return;
            if (!Fire(onUpdate)) return;
            ++completedLoops_;
            passFresh_ = true;
            if (!Fire(onStepComplete)) return;
        }
        if (loops >= 0 && !complete_) {
            complete_ = true;
            Fire(onComplete);
        }
        return;
    }

    const bool finished = loops >= 0 && to >= full;
    // With 3 passes of 2 s, 5 s is pass 2 at local time 1, and 6 s is the end of pass 2.
    const int target = finished ? loops - 1 : PassIndex(to, pass);
    const double local = finished ? pass : to - target * pass;

    if (!forward || target < completedLoops_) {
        // Moving back across passes: start over silently.
        if (target != completedLoops_) {
            // position_ belongs to the old pass, so the time line is taken back to 0 and played
            // silently to the new place. Rewind clears the pass count, which is therefore set
            // afterwards.
            Rewind();
            completedLoops_ = target;
        }
        MoveTimeline(TimelineAt(local, backwards(target)), false, false);
        elapsed_ = to;
        complete_ = false;
        Fire(onUpdate);
        return;
    }

    if (target - completedLoops_ > kMaxPassesPerMove) completedLoops_ = target - kMaxPassesPerMove;
    // Each pass crossed is played out to its end before it is counted. With 1 s passes, a move
    // from 0 to 2.5 finishes passes 0 and 1, then plays half of pass 2.
    while (completedLoops_ < target) {
        if (!MoveTimeline(TimelineAt(pass, backwards(completedLoops_)), true, passFresh_)) return;
        ++completedLoops_;
        if (!Fire(onStepComplete)) return;
        // A Yoyo sequence is not rewound, because its next pass runs back from where this one
        // stopped.
        if (restart) {
            const int keep = completedLoops_;
            Rewind();
            completedLoops_ = keep;
        }
        passFresh_ = true;
    }
    if (!MoveTimeline(TimelineAt(local, backwards(target)), true, passFresh_)) return;
    elapsed_ = to;
    if (!Fire(onUpdate)) return;
    if (finished && !complete_) {
        // The loop above stops at the last pass, so that pass is counted here, before its step
        // callback reads the count.
        completedLoops_ = loops;
        if (!Fire(onStepComplete)) return;
        complete_ = true;
        Fire(onComplete);
    }
}

// ---- TextTweener ----------------------------------------------------------------------------------------

bool TextTweener::Capture() {
    start_ = getter ? getter() : std::string();
    return true;
}

// The pass number is ignored, so incremental loops type the same text again on each pass.
void TextTweener::Apply(float progress, int) {
    if (setter) setter(TypedText(start_, endValue, progress, richText));
}

// Counts the characters of the end text, whatever the start text holds: 40 of them at 20 per
// second take 2 seconds.
float TextTweener::ChangeSize() const {
    return static_cast<float>(VisibleCharCount(endValue, richText));
}

}  // namespace eng
