// The hook's decisions fed with synthetic low-level mouse events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tracehook/HookLogic.h"
#include "tracehook/HookMessages.h"

namespace {

// One post in a form that can be compared and printed. The window itself is reduced to a flag,
// because the decision merely says whether the window under the point is to be sent.
struct Posted {
    UINT message;
    bool window;  // WParam = the window under the point
    LPARAM lParam;
    bool operator==(const Posted& other) const {
        return message == other.message && window == other.window && lParam == other.lParam;
    }
};

const char* MessageName(UINT message) {
    switch (message) {
        case UM_OTHERUP:
            return "UM_OTHERUP";
        case UM_OTHERDOWN:
            return "UM_OTHERDOWN";
        case UM_GESTUREUP:
            return "UM_GESTUREUP";
        case UM_GESTUREDOWN:
            return "UM_GESTUREDOWN";
        case UM_WHEEL:
            return "UM_WHEEL";
        case UM_OTHERDRAG:
            return "UM_OTHERDRAG";
        case UM_STROKESTART:
            return "UM_STROKESTART";
        case UM_MOUSEMOVE:
            return "UM_MOUSEMOVE";
        default:
            return "?";
    }
}

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages,
// which would otherwise show raw bytes. The cast keeps a negative lParam to 32 bits of hex.
void PrintTo(const Posted& p, std::ostream* os) {
    *os << MessageName(p.message) << (p.window ? " window " : " ") << std::hex << "0x"
        << static_cast<unsigned long>(p.lParam);
}

// What the hook posts with the point of the event it reacts to.
Posted At(UINT message, int x, int y) {
    return {message, false, PackPoint(x, y)};
}
// Used for the two press messages, UM_GESTUREDOWN and UM_OTHERDOWN; the other posts carry no
// window.
Posted WindowAt(UINT message, int x, int y) {
    return {message, true, PackPoint(x, y)};
}
// A wheel post carries the signed delta in lParam where the others carry a packed point.
Posted Wheel(int delta) {
    return {UM_WHEEL, false, static_cast<LPARAM>(delta)};
}

struct Event {
    WPARAM message;
    int x;
    int y;
    int wheel = 0;
    ULONG_PTR extra = 0;
};

// The right button is the gesture button throughout these tests, and the left one is the other
// button.
Event RDown(int x, int y) {
    return {WM_RBUTTONDOWN, x, y};
}
Event RUp(int x, int y) {
    return {WM_RBUTTONUP, x, y};
}
Event LDown(int x, int y) {
    return {WM_LBUTTONDOWN, x, y};
}
Event LUp(int x, int y) {
    return {WM_LBUTTONUP, x, y};
}
Event Move(int x, int y) {
    return {WM_MOUSEMOVE, x, y};
}
// A delta of 120 is one notch; negative values turn towards the user.
Event Turn(int delta) {
    return {WM_MOUSEWHEEL, 0, 0, delta};
}

class HookLogicTest : public ::testing::Test {
protected:
    // Runs one event through Decide, which updates state_ in place, so consecutive calls form a
    // sequence. The injectable argument says whether injected input could reach the window under
    // the point.
    HookDecision Feed(const Event& e, bool injectable = true) {
        MSLLHOOKSTRUCT info{};
        info.pt = POINT{e.x, e.y};
        // The delta belongs in the high word of mouseData. Going through WORD stops sign
        // extension: -120 becomes 0xFF88 and then 0xFF880000.
        info.mouseData = static_cast<DWORD>(static_cast<WORD>(static_cast<SHORT>(e.wheel))) << 16;
        info.dwExtraInfo = e.extra;
        // Gives every event a later time than the one before it.
        info.time = ++clock_;
        return Decide(state_, e.message, info, injectable);
    }

    static std::vector<Posted> PostsOf(const HookDecision& d) {
        std::vector<Posted> posts;
        // Entries of the posts buffer from postCount on are not part of the decision and must not
        // be read.
        for (int i = 0; i < d.postCount; ++i) {
            posts.push_back({d.posts[i].message, d.posts[i].windowAtPoint, d.posts[i].lParam});
        }
        return posts;
    }

    // Feeds a sequence; returns everything posted, in order.
    std::vector<Posted> FeedAll(const std::vector<Event>& events) {
        std::vector<Posted> all;
        for (const Event& e : events) {
            // Keeps the posts and drops the swallow and replay flags; tests that need those call
            // Feed themselves.
            const auto posts = PostsOf(Feed(e));
            all.insert(all.end(), posts.begin(), posts.end());
        }
        return all;
    }

    // Carried from one event to the next. Table tests assign a fresh HookState before each row so
    // that a button left held in one row cannot affect another.
    HookState state_;
    DWORD clock_ = 0;
};

TEST_F(HookLogicTest, StrokeGivesDownStartMovesUpInOrder) {
    const HookDecision down = Feed(RDown(100, 200));
    EXPECT_TRUE(down.swallow);
    EXPECT_FALSE(down.replayClick);
    EXPECT_EQ(PostsOf(down), (std::vector<Posted>{WindowAt(UM_GESTUREDOWN, 100, 200)}));

    // Offset 2, 1 from the press, still within the 3 pixels allowed on either axis.
    const HookDecision inside = Feed(Move(102, 201));
    EXPECT_FALSE(inside.swallow) << "moves always reach the system";
    EXPECT_EQ(inside.postCount, 0);

    // Offset 4 on x leaves the square. One move then gives two posts with the same point, the
    // start first, so the receiver knows of the stroke before its first move.
    const HookDecision leaving = Feed(Move(104, 201));
    EXPECT_FALSE(leaving.swallow);
    EXPECT_EQ(PostsOf(leaving),
              (std::vector<Posted>{At(UM_STROKESTART, 104, 201), At(UM_MOUSEMOVE, 104, 201)}));

    // From here on every move is reported, back inside the square too.
    EXPECT_EQ(FeedAll({Move(130, 190), Move(101, 200)}),
              (std::vector<Posted>{At(UM_MOUSEMOVE, 130, 190), At(UM_MOUSEMOVE, 101, 200)}));

    // Released 1 pixel from the press, inside the square again, yet no click is replayed: once
    // started, a stroke stays one until the release.
    const HookDecision up = Feed(RUp(101, 200));
    EXPECT_TRUE(up.swallow);
    EXPECT_FALSE(up.replayClick) << "a stroke is no click";
    EXPECT_EQ(PostsOf(up), (std::vector<Posted>{At(UM_GESTUREUP, 101, 200)}));

    EXPECT_TRUE(FeedAll({Move(150, 150)}).empty()) << "moves after the release are not reported";
}

// The square reaches 3 pixels each way, edges included. Offset 3, 3 stays inside, while -4, 3
// starts a stroke because one axis is enough.
TEST_F(HookLogicTest, StrokeStartsOnlyOutsideTheSquare) {
    struct Case {
        int dx, dy;
        bool starts;
    };
    const Case cases[] = {
        {3, 3, false},  {-3, -3, false}, {3, -3, false}, {0, -3, false},
        {-3, 0, false}, {4, 0, true},    {-4, 0, true},  {0, 4, true},
        {0, -4, true},  {-4, 3, true},   {40, 40, true},
    };
    for (const Case& c : cases) {
        state_ = HookState{};
        const auto posts = FeedAll({RDown(500, 500), Move(500 + c.dx, 500 + c.dy)});
        // The first post is the gesture press, so a stroke start can be second at the earliest;
        // the size is tested first to keep the index in range.
        const bool started = posts.size() > 1 && posts[1].message == UM_STROKESTART;
        EXPECT_EQ(started, c.starts) << "dx " << c.dx << ", dy " << c.dy;
    }
}

// The press is swallowed before anyone can know whether it will be a click, so a click has to be
// replayed at the release or the application would never get it.
TEST_F(HookLogicTest, ClickWithoutStrokeIsGivenBack) {
    EXPECT_TRUE(Feed(RDown(10, 10)).swallow);
    EXPECT_EQ(FeedAll({Move(12, 9), Move(7, 13), Move(10, 10)}).size(), 0u)
        << "jitter inside the square is no stroke";
    const HookDecision up = Feed(RUp(10, 10));
    EXPECT_TRUE(up.swallow) << "the real release is swallowed; the replay gives both back";
    EXPECT_TRUE(up.replayClick);
    EXPECT_EQ(PostsOf(up), (std::vector<Posted>{At(UM_GESTUREUP, 10, 10)}));

    // The next press starts afresh.
    FeedAll({RDown(10, 10), Move(20, 10)});
    // A 10-pixel stroke, then a plain press: the stroke must not stop the following click from
    // being given back.
    EXPECT_FALSE(Feed(RUp(20, 10)).replayClick);
    FeedAll({RDown(10, 10)});
    EXPECT_TRUE(Feed(RUp(10, 10)).replayClick);
}

// A replay is due only if nothing else happened between press and release and the other button was
// not already down. In each case the release is still swallowed and still posted, so the receiver
// sees the gesture end.
TEST_F(HookLogicTest, PressThatBecameMoreThanAClickIsNotGivenBack) {
    struct Case {
        const char* what;
        std::vector<Event> before;  // everything up to the gesture button's release
    };
    // In all but the last row the release point equals the press point, so what happened before is
    // what rules out the click. The last row presses at 40, 10 with no move after it.
    const Case cases[] = {
        {"stroke", {RDown(10, 10), Move(30, 10), Move(11, 10)}},
        {"other button pressed meanwhile", {RDown(10, 10), LDown(10, 10), LUp(10, 10)}},
        {"other button still held", {RDown(10, 10), LDown(10, 10)}},
        {"wheel turned meanwhile", {RDown(10, 10), Turn(-120)}},
        {"pressed while the other button was held", {LDown(10, 10), RDown(10, 10)}},
        {"pressed while the dragged other button was held",
         {LDown(10, 10), Move(40, 10), RDown(40, 10)}},
    };
    for (const Case& c : cases) {
        state_ = HookState{};
        FeedAll(c.before);
        const HookDecision up = Feed(RUp(10, 10));
        EXPECT_TRUE(up.swallow) << c.what;
        EXPECT_FALSE(up.replayClick) << c.what;
        EXPECT_EQ(PostsOf(up), (std::vector<Posted>{At(UM_GESTUREUP, 10, 10)})) << c.what;
    }
}

// With no gesture press active, the left button is merely watched: its press and release are
// reported and also passed on.
TEST_F(HookLogicTest, OtherButtonReachesTheApplicationOutsideAChord) {
    const HookDecision down = Feed(LDown(300, 40));
    EXPECT_FALSE(down.swallow);
    EXPECT_EQ(PostsOf(down), (std::vector<Posted>{WindowAt(UM_OTHERDOWN, 300, 40)}));
    const HookDecision up = Feed(LUp(301, 40));
    EXPECT_FALSE(up.swallow);
    EXPECT_EQ(PostsOf(up), (std::vector<Posted>{At(UM_OTHERUP, 301, 40)}));
}

// Whether a left release is swallowed depends on what was done with its press, not on which
// buttons are down at that moment. Passing this one would give the application a release without a
// press.
TEST_F(HookLogicTest, OtherPressDuringGesturePressIsSwallowedWithItsRelease) {
    Feed(RDown(50, 50));
    const HookDecision down = Feed(LDown(51, 50));
    EXPECT_TRUE(down.swallow);
    EXPECT_EQ(PostsOf(down), (std::vector<Posted>{WindowAt(UM_OTHERDOWN, 51, 50)}));

    // The gesture button goes up first; the other button's release still belongs to the chord.
    EXPECT_TRUE(Feed(RUp(51, 50)).swallow);
    const HookDecision up = Feed(LUp(51, 50));
    EXPECT_TRUE(up.swallow);
    EXPECT_EQ(PostsOf(up), (std::vector<Posted>{At(UM_OTHERUP, 51, 50)}));

    // The next plain press of the other button reaches the application again.
    EXPECT_FALSE(Feed(LDown(51, 50)).swallow);
    EXPECT_FALSE(Feed(LUp(51, 50)).swallow);
}

// The reverse case: swallowing this release would leave the application believing that the button
// is still down.
TEST_F(HookLogicTest, OtherReleasePassesWhenItsPressDid) {
    // Pressed alone, so the application has the press; the gesture press comes later.
    Feed(LDown(50, 50));
    EXPECT_TRUE(Feed(RDown(50, 50)).swallow);
    const HookDecision up = Feed(LUp(50, 50));
    EXPECT_FALSE(up.swallow);
    EXPECT_EQ(PostsOf(up), (std::vector<Posted>{At(UM_OTHERUP, 50, 50)}));
}

TEST_F(HookLogicTest, WheelIsReportedAndSwallowedOnlyWhileAButtonIsHeldAndNoTextIsSelected) {
    struct Case {
        const char* what;
        std::vector<Event> before;
        int delta;
        bool reported;
    };
    // The rows that move the left button rely on the default drag distance: 3 pixels must not pass
    // it and 50 must. A gesture press makes the wheel count again despite the drag, its release
    // brings the drag's effect back, and a new left press clears it.
    const Case cases[] = {
        {"no button", {}, 120, false},
        {"after both buttons were released",
         {RDown(0, 0), RUp(0, 0), LDown(0, 0), LUp(0, 0)},
         -120,
         false},
        {"gesture button held", {RDown(0, 0)}, -120, true},
        {"other button held", {LDown(0, 0)}, 120, true},
        {"both held", {RDown(0, 0), LDown(0, 0)}, 240, true},
        {"during a stroke", {RDown(0, 0), Move(50, 0)}, -360, true},
        {"other button held, moved within the drag distance", {LDown(0, 0), Move(3, 3)}, 120, true},
        {"other button dragged: a selection scrolls", {LDown(0, 0), Move(50, 0)}, 120, false},
        {"other button dragged, then a gesture press",
         {LDown(0, 0), Move(50, 0), RDown(50, 0)},
         -120,
         true},
        {"other button dragged, gesture press released",
         {LDown(0, 0), Move(50, 0), RDown(50, 0), RUp(50, 0)},
         -120,
         false},
        {"dragged, released and pressed again",
         {LDown(0, 0), Move(50, 0), LUp(50, 0), LDown(50, 0)},
         120,
         true},
    };
    for (const Case& c : cases) {
        state_ = HookState{};
        FeedAll(c.before);
        const HookDecision d = Feed(Turn(c.delta));
        // Reporting and swallowing go together: either the program gets the turn or the
        // application does, not both.
        EXPECT_EQ(d.swallow, c.reported) << c.what;
        EXPECT_FALSE(d.replayClick) << c.what;
        const auto expected =
            c.reported ? std::vector<Posted>{Wheel(c.delta)} : std::vector<Posted>{};
        EXPECT_EQ(PostsOf(d), expected) << c.what;
    }
}

TEST_F(HookLogicTest, OtherDragReportedOncePastTheDragDistance) {
    // Different limits per axis, so that mixing up width and height would show.
    state_.dragWidth = 5;
    state_.dragHeight = 3;
    Feed(LDown(100, 100));
    // The offsets are 5, 0, then -5, 3, then 0, -3, all exactly at a limit. The distance has to be
    // exceeded, as by the 4 on y in the next move.
    EXPECT_EQ(FeedAll({Move(105, 100), Move(95, 103), Move(100, 97)}).size(), 0u)
        << "not past the drag distance on either axis";
    EXPECT_EQ(FeedAll({Move(100, 104)}), (std::vector<Posted>{At(UM_OTHERDRAG, 100, 104)}));
    EXPECT_TRUE(FeedAll({Move(200, 200), Move(100, 100), Move(0, 0)}).empty()) << "once";
    EXPECT_FALSE(Feed(Move(0, 0)).swallow);

    // A new press may be dragged again; x alone suffices.
    FeedAll({LUp(0, 0), LDown(0, 0)});
    // x moves by -6, one past the limit of 5, with y unchanged.
    EXPECT_EQ(FeedAll({Move(-6, 0)}), (std::vector<Posted>{At(UM_OTHERDRAG, -6, 0)}));
}

// A gesture press at any time while the left button is held rules out the drag report for that
// press, even after the gesture button has gone up again, as the second row checks.
TEST_F(HookLogicTest, OtherDragNotReportedAfterAGesturePress) {
    struct Case {
        const char* what;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"gesture press before the move", {LDown(0, 0), RDown(0, 0), Move(50, 0)}},
        {"gesture press released before the move",
         {LDown(0, 0), RDown(0, 0), RUp(0, 0), Move(50, 0)}},
        {"other press during a gesture press", {RDown(0, 0), LDown(0, 0), Move(50, 0)}},
        {"other button released before the move", {LDown(0, 0), LUp(0, 0), Move(50, 0)}},
    };
    for (const Case& c : cases) {
        state_ = HookState{};
        // Looks for the drag message alone, since the presses and releases in these rows post
        // messages of their own.
        for (const Posted& p : FeedAll(c.events)) {
            EXPECT_NE(p.message, UM_OTHERDRAG) << c.what;
        }
    }
}

TEST_F(HookLogicTest, PointsPackAsSignedHalves) {
    // Gives four posts: the press, then a stroke start and a move for the first move, then one
    // move for the second.
    const auto posts = FeedAll({RDown(-10, -300), Move(-10, 5000), Move(-32768, 32767)});
    ASSERT_EQ(posts.size(), 4u);
    const LPARAM press = posts[0].lParam;
    // -10 is stored as 65536 - 10 = 0xFFF6, and -300 as 65536 - 300 = 0xFED4.
    EXPECT_EQ(LOWORD(press), 0xFFF6);
    EXPECT_EQ(HIWORD(press), 0xFED4);
    // Unpacking has to extend the sign of each half; LOWORD alone would read -10 as 65526.
    EXPECT_EQ(UnpackPoint(press).x, -10);
    EXPECT_EQ(UnpackPoint(press).y, -300);
    EXPECT_EQ(posts[1].message, UM_STROKESTART);
    EXPECT_EQ(LOWORD(posts[2].lParam), 0xFFF6);
    EXPECT_EQ(HIWORD(posts[2].lParam), 5000);
    // The limits of a signed 16-bit half must survive the round trip.
    EXPECT_EQ(UnpackPoint(posts[3].lParam).x, -32768);
    EXPECT_EQ(UnpackPoint(posts[3].lParam).y, 32767);
}

// Events carrying ReplayMarker must be ignored completely. Handled like real input, a replayed
// press and release would be swallowed and replayed once more.
TEST_F(HookLogicTest, ReplayedEventsPassUntouched) {
    // Our own replay arrives while nothing is held, and also amid a later press.
    const Event marked[] = {
        {WM_RBUTTONDOWN, 5, 5, 0, ReplayMarker}, {WM_RBUTTONUP, 5, 5, 0, ReplayMarker},
        {WM_LBUTTONDOWN, 5, 5, 0, ReplayMarker}, {WM_LBUTTONUP, 5, 5, 0, ReplayMarker},
        {WM_MOUSEMOVE, 90, 5, 0, ReplayMarker},  {WM_MOUSEWHEEL, 5, 5, 120, ReplayMarker},
    };
    for (const bool held : {false, true}) {
        state_ = HookState{};
        if (held) Feed(RDown(5, 5));
        for (const Event& e : marked) {
            const HookDecision d = Feed(e);
            EXPECT_FALSE(d.swallow) << "message " << e.message << (held ? " held" : "");
            EXPECT_FALSE(d.replayClick);
            EXPECT_EQ(d.postCount, 0);
        }
        // The state must be as it was before the marked events. The marked move ends 85 pixels
        // from the press, and the marked left press and wheel would each have ruled out the click
        // had they been counted.
        EXPECT_EQ(state_.gestureDown, held);
        EXPECT_FALSE(state_.otherDown);
        EXPECT_FALSE(state_.stroke);
        if (held) {
            EXPECT_TRUE(Feed(RUp(5, 5)).replayClick) << "the press is still a plain click";
        }
    }
}

TEST_F(HookLogicTest, EventsItDoesNotFollowPassUnreported) {
    // These run in sequence on one state, so an event that wrongly left a button marked as held
    // would show in a later one, such as the final move.
    const Event events[] = {
        RUp(1, 1),  // a release whose press came before the hook
        LUp(1, 1),
        {WM_MBUTTONDOWN, 1, 1},
        {WM_MBUTTONUP, 1, 1},
        {WM_MOUSEHWHEEL, 1, 1, 120},
        {WM_XBUTTONDOWN, 1, 1},
        Move(40, 40),
    };
    for (const Event& e : events) {
        const HookDecision d = Feed(e);
        EXPECT_FALSE(d.swallow) << "message " << e.message;
        EXPECT_EQ(d.postCount, 0) << "message " << e.message;
    }
}

TEST_F(HookLogicTest, PressOverAWindowInjectionCannotReachPassesWithItsRelease) {
    // Swallowed, the click could not be given back: press, moves and release all pass.
    const HookDecision down = Feed(RDown(70, 70), false);
    EXPECT_FALSE(down.swallow);
    EXPECT_EQ(down.postCount, 0);
    // Sent with the default injectable value, so the refusal at the press alone must carry through
    // to the release. The button is physically down, yet a 50-pixel move starts no stroke and the
    // wheel is not reported.
    for (const Event& e : {Move(120, 70), Move(120, 140), Turn(-120), RUp(120, 140)}) {
        const HookDecision d = Feed(e);
        EXPECT_FALSE(d.swallow) << "message " << e.message;
        EXPECT_FALSE(d.replayClick);
        EXPECT_EQ(d.postCount, 0) << "message " << e.message;
    }
    // The next press over an ordinary window is a gesture again.
    EXPECT_EQ(FeedAll({RDown(10, 10), Move(40, 10), RUp(40, 10)}),
              (std::vector<Posted>{WindowAt(UM_GESTUREDOWN, 10, 10), At(UM_STROKESTART, 40, 10),
                                   At(UM_MOUSEMOVE, 40, 10), At(UM_GESTUREUP, 40, 10)}));
    // Only the gesture press asks: the other button is reported as ever.
    EXPECT_EQ(PostsOf(Feed(LDown(5, 5), false)),
              (std::vector<Posted>{WindowAt(UM_OTHERDOWN, 5, 5)}));
}

// Every order of events, up to a length, against what the program relies on: each
// release after its press, at most one stroke start per gesture press and the moves
// after it, the other button's drag once per press while it is held, and never more
// posts for one event than the decision holds.
class HookOrderTest : public ::testing::Test {
protected:
    // What a receiver would conclude from the posts alone. It is kept apart from HookState so that
    // a mistake in the hook's own flags cannot hide itself.
    struct Reported {
        bool gestureDown = false;
        bool stroke = false;
        bool otherDown = false;
        bool dragged = false;
    };

    // Checks one decision's posts against the reported state; false at the first breach.
    static bool Consistent(const HookDecision& d, Reported& r, std::string& why) {
        // Checked before the loop, which would otherwise read past the end of the buffer.
        if (d.postCount > HookDecision::MaxPosts) {
            why = "more posts than the buffer holds";
            return false;
        }
        for (int i = 0; i < d.postCount; ++i) {
            switch (d.posts[i].message) {
                case UM_GESTUREDOWN:
                    // A press while one is already down is accepted, because the sequences may
                    // contain two presses in a row; each new press permits a new stroke start.
                    r.gestureDown = true;
                    r.stroke = false;
                    break;
                case UM_GESTUREUP:
                    if (!r.gestureDown) why = "gesture release without its press";
                    // The stroke flag can stay set, since the move and start checks also require
                    // the gesture button to be down.
                    r.gestureDown = false;
                    break;
                case UM_STROKESTART:
                    if (!r.gestureDown || r.stroke) why = "stroke start outside a fresh press";
                    r.stroke = true;
                    break;
                case UM_MOUSEMOVE:
                    if (!r.gestureDown || !r.stroke) why = "move outside a stroke";
                    break;
                case UM_OTHERDOWN:
                    r.otherDown = true;
                    r.dragged = false;
                    break;
                case UM_OTHERUP:
                    if (!r.otherDown) why = "other release without its press";
                    r.otherDown = false;
                    break;
                case UM_OTHERDRAG:
                    // The flag is cleared by the next left press, so a second drag report within
                    // one press counts as a breach.
                    if (!r.otherDown || r.dragged) why = "drag outside a fresh other press";
                    r.dragged = true;
                    break;
                case UM_WHEEL:
                    if (!r.gestureDown && !r.otherDown) why = "wheel reported with no button";
                    break;
                default:
                    why = "unknown message";
            }
            // An empty why means no breach so far, so the caller has to pass in an empty string.
            if (!why.empty()) return false;
        }
        return true;
    }

    struct Step {
        Event event;
        bool injectable;
        const char* name;
    };

    // Depth-first over every sequence; the state is copied at each level.
    bool Explore(const HookState& state, const Reported& reported, int depth,
                 std::vector<const char*>& path) {
        // The wanted length is reached. Shorter sequences need no run of their own, because every
        // prefix is checked on the way down.
        if (depth == 0) return true;
        for (const Step& step : steps_) {
            // Working on copies lets each step at this level start from the same state, whatever
            // the steps tried before it did.
            HookState s = state;
            Reported r = reported;
            MSLLHOOKSTRUCT info{};
            info.pt = POINT{step.event.x, step.event.y};
            // The delta goes into the high word: 120 becomes 0x00780000.
            info.mouseData = static_cast<DWORD>(static_cast<WORD>(step.event.wheel)) << 16;
            info.dwExtraInfo = step.event.extra;
            const HookDecision d = Decide(s, step.event.message, info, step.injectable);
            // Added before the check, so that a failing path ends with the event that caused the
            // breach.
            path.push_back(step.name);
            std::string why;
            if (!Consistent(d, r, why)) {
                failure_ = why;
                return false;
            }
            // Returns without removing the step, which leaves the whole failing sequence in path
            // for the message. The step is removed just when everything below it held.
            if (!Explore(s, r, depth - 1, path)) return false;
            path.pop_back();
        }
        return true;
    }

    // Moves far from and back to the origin, so each can start a stroke or a drag.
    const std::vector<Step> steps_ = {
        {RDown(0, 0), true, "RDown"},
        {RDown(0, 0), false, "RDown(unreachable)"},
        {RUp(0, 0), true, "RUp"},
        {LDown(0, 0), true, "LDown"},
        {LUp(0, 0), true, "LUp"},
        {Move(60, 0), true, "Move far"},
        {Move(0, 0), true, "Move back"},
        {Turn(120), true, "Wheel"},
        {{WM_RBUTTONDOWN, 0, 0, 0, ReplayMarker}, true, "RDown(replay)"},
    };
    // The reason for the first breach; the search stops there, so it is not overwritten.
    std::string failure_;
};

TEST_F(HookOrderTest, NoOrderOfEventsBreaksWhatTheProgramReliesOn) {
    std::vector<const char*> path;
    // Nine steps at depth 6 make 9^6 = 531441 full sequences and, with their prefixes, 597870
    // decisions. One more level would multiply the work by about nine.
    const bool kept = Explore(HookState{}, Reported{}, 6, path);
    std::string sequence;
    for (const char* name : path) sequence += std::string(name) + " ";
    EXPECT_TRUE(kept) << failure_ << " after: " << sequence;
}

}  // namespace
