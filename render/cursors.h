#pragma once
// The program's own mouse cursors: a red arrow and three animated ones (a pointing hand, an hourglass
// of circling suits, a text beam). While the "red cursor" setting is on, widgets show these in place
// of the system's arrow, pointing hand, busy and text cursors; switching the setting changes every
// registered widget at once.
#include <QCursor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <vector>

class QWidget;

namespace vardle {


// Places of the program's cursors in the screen's cursor table.
enum : int { CursorArrowIndex = 31, CursorHandIndex = 32, CursorWaitIndex = 33, CursorEditIndex = 34 };

enum class CursorRole { Arrow, HandPoint, Wait, IBeam };

// A cursor of one or more frames shown in turn, each frame `intervalMs` long.
struct AnimatedCursor {
    std::vector<QPixmap> frames;
    QPoint hotSpot;
    int intervalMs = 0;
    bool IsNull() const { return frames.empty(); }
    // The frame shown `elapsedMs` after the animation started.
    int FrameAt(std::int64_t elapsedMs) const;
    QCursor Frame(int index) const;
};

// The program's cursor named "CURARROW", "CURHAND", "CURWAIT" or "CUREDIT"; empty for any other name.
AnimatedCursor LoadAnimatedCursor(const QString& name);

// The system cursor a role stands for.
Qt::CursorShape StandardShape(CursorRole role);

// The cursor table of the program: the four cursors registered at start-up, the chosen set, and the
// widgets that show a role's cursor.
class TProgramCursors : public QObject {
public:
    static TProgramCursors& Instance();

    // Builds the four cursors (at start-up; again is harmless).
    void RegisterCursors();
    // The cursor in table place 31..34; null for other places or before RegisterCursors.
    const AnimatedCursor* ScreenCursor(int index) const;

    bool RedCursor() const { return red_; }
    // Chooses the set and gives every registered widget its cursor of that set at once.
    void SetRedCursor(bool on);

    // The widget shows the role's cursor of the current set from now on (until it is destroyed or
    // given another role).
    void Use(QWidget* widget, CursorRole role);
    // The cursor a widget of this role shows now (the current frame of an animated one).
    QCursor Current(CursorRole role) const;

    // The busy cursor over the whole program while a long task runs; nests.
    void BeginWait();
    void EndWait();

    // Moves the animations to `elapsedMs` after they started; the timer calls it, tests may too.
    void AdvanceTo(std::int64_t elapsedMs);

private:
    TProgramCursors();
    const AnimatedCursor& OfRole(CursorRole role) const;
    void ShowFrames();
    void UpdateTimer();

    const AnimatedCursor& Cursor(int i) const;
    mutable std::array<AnimatedCursor, 4> cursors_;  // by role
    mutable std::array<bool, 4> drawn_{};
    bool registered_ = false;
    bool red_ = true;
    std::array<int, 4> frame_{};
    std::int64_t elapsedMs_ = 0;
    std::vector<std::pair<QPointer<QWidget>, CursorRole>> widgets_;
    int waitDepth_ = 0;
    QTimer timer_;
};

// Shows the busy cursor of the current set for the life of the scope.
class WaitCursorScope {
public:
    WaitCursorScope() { TProgramCursors::Instance().BeginWait(); }
    ~WaitCursorScope() { TProgramCursors::Instance().EndWait(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace vardle
