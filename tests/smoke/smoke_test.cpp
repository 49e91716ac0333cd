// The real program in a real window: Xvfb, the hadrik binary started from the folder that holds
// its pictures, a screenshot with the board, its pieces and the five panels on screen, and the end
// through the exit question. HADRIK_PROGRAM and HADRIK_START_DIR name another program to start and
// the folder to start it from (the install checks start an installed copy from /). The main
// window's picture is kept as smoke-main-window.png, the screenshot the metadata ships.

#include <gtest/gtest.h>

#include <QImage>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A child process, stopped when the test leaves it running: asked first, so that an X server
// removes its lock file and socket (a killed one leaves them behind, and a hundred left behind
// used to fill every display number the test tries), then killed if it has not ended.
struct Child {
    pid_t pid = -1;
    ~Child()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        if (!WaitForExit(std::chrono::seconds(10))) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit status once the process has ended within the time, else nothing.
    std::optional<int> WaitForExit(std::chrono::seconds limit)
    {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
};

pid_t Spawn(const std::vector<std::string>& argv, const std::string& directory,
            const std::string& display)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
#if defined(__SANITIZE_THREAD__)
    // The program's Qt libraries synchronise their own threads where the sanitizer cannot see.
    const char* options = getenv("TSAN_OPTIONS");
    setenv("TSAN_OPTIONS",
           (std::string(options ? options : "") + ":ignore_noninstrumented_modules=1").c_str(), 1);
#endif
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Whether an X server holds display n: its lock file names a process that is still running. A
// lock left by a server that was killed is stale, and the next server on n takes it over, socket
// and all.
bool DisplayHeld(int n)
{
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    if (!lock) return false;
    long owner = 0;
    if (!(lock >> owner) || owner <= 0) return true;  // being written, or not a server's: keep off
    return kill(pid_t(owner), 0) == 0 || errno == EPERM;
}

int FreeDisplayNumber()
{
    for (int n = 90; n < 200; ++n)
        if (!DisplayHeld(n)) return n;
    return -1;
}

struct TopWindow {
    Window id;
    std::string name;
    int x, y, width, height;
};

std::string WindowName(Display* d, Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    std::string name;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// A window may vanish between listing it and asking for its attributes (a dialog closing): the
// request then fails, which must not end the test the way Xlib's default handler does.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The mapped top-level windows of a size worth looking at.
std::vector<TopWindow> MappedWindows(Display* d)
{
    std::vector<TopWindow> result;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return result;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.width < 50)
            continue;
        result.push_back({children[i], WindowName(d, children[i]), a.x, a.y, a.width, a.height});
    }
    if (children) XFree(children);
    return result;
}

QImage Screenshot(Display* d)
{
    const int screen = DefaultScreen(d);
    const int w = DisplayWidth(d, screen), h = DisplayHeight(d, screen);
    XImage* x = XGetImage(d, DefaultRootWindow(d), 0, 0, w, h, AllPlanes, ZPixmap);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i)
            image.setPixel(i, y, 0xFF000000u | (XGetPixel(x, i, y) & 0xFFFFFFu));
    XDestroyImage(x);
    return image;
}

// The light wood of the board pictures.
bool LightWood(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) > 80 && qRed(p) > qGreen(p) &&
           qGreen(p) > qBlue(p);
}

// Pixels of the light wood of the board inside a rectangle.
int WoodPixels(const QImage& shot, const TopWindow& w)
{
    int count = 0;
    for (int y = std::max(0, w.y); y < std::min(shot.height(), w.y + w.height); y += 2)
        for (int x = std::max(0, w.x); x < std::min(shot.width(), w.x + w.width); x += 2)
            count += LightWood(shot.pixel(x, y));
    return count;
}

// The first row and the first column within the rectangle holding a long run's worth of light
// wood: the top and left edges of the board (toolbar icons are too small to count).
QPoint BoardEdges(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    QPoint edges(-1, -1);
    for (int y = r.top(); y <= r.bottom() && edges.y() < 0; ++y) {
        int count = 0;
        for (int x = r.left(); x <= r.right(); ++x) count += LightWood(image.pixel(x, y));
        if (count > 300) edges.setY(y);
    }
    for (int x = r.left(); x <= r.right() && edges.x() < 0; ++x) {
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) count += LightWood(image.pixel(x, y));
        if (count > 300) edges.setX(x);
    }
    return edges;
}

// Dark ink (a piece's letter) in the middle of a square, away from the grid lines.
int InkInSquare(const QImage& shot, QPoint pictureOrigin, int x, int y)
{
    const QRect middle(pictureOrigin.x() + 572 - 88 * x + 22, pictureOrigin.y() + 20 + 96 * y + 22,
                       44, 52);
    int count = 0;
    for (int py = middle.top(); py <= middle.bottom(); ++py)
        for (int px = middle.left(); px <= middle.right(); ++px) {
            if (!shot.rect().contains(px, py)) continue;
            const QRgb p = shot.pixel(px, py);
            count += qRed(p) + qGreen(p) + qBlue(p) < 200;
        }
    return count;
}

// The class part of the window's WM_CLASS, which desktops match to a menu entry.
std::string WindowClass(Display* d, Window w)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return {};
    const std::string result = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return result;
}

std::string StartupWmClass(const char* desktopFile)
{
    std::ifstream in(desktopFile);
    const std::string key = "StartupWMClass=";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    return {};
}

std::string Environment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

TEST(Smoke, TheProgramRunsFromItsWindowsToTheExitQuestion)
{
    const int number = FreeDisplayNumber();
    ASSERT_GE(number, 0);
    const std::string display = ":" + std::to_string(number);
    Child server;
    server.pid =
        Spawn({"Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, "", "");
    XSetErrorHandler(IgnoreXErrors);
    Display* d = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (d = XOpenDisplay(display.c_str())) != nullptr; },
                        std::chrono::seconds(20)))
        << "Xvfb did not start";

    Child program;
    const std::string binary = Environment("HADRIK_PROGRAM", HADRIK_BIN_DIR "/hadrik");
    const std::string startDir = Environment("HADRIK_START_DIR", HADRIK_BIN_DIR);
    program.pid = Spawn({binary}, startDir, display);
    const std::vector<std::string> panels = {"盤", "探索状態", "CSA形式棋譜", "対局時計"};
    std::vector<TopWindow> windows;
    const auto allShown = [&] {
        windows = MappedWindows(d);
        int named = 0;
        bool main = false;
        for (const TopWindow& w : windows) {
            if (w.name == "Hadrik") main = true;
            for (const std::string& p : panels) named += w.name == p;
        }
        return main && named == 4 &&
               windows.size() >= 6;  // the information panel's caption is blank
    };
    ASSERT_TRUE(WaitFor(allShown, std::chrono::seconds(60))) << windows.size() << " windows";
    for (const TopWindow& w : windows)
        EXPECT_NE(w.name, "hadrik") << "X11 shows the program's name for an empty caption";

    std::map<std::string, TopWindow> byName;
    for (const TopWindow& w : windows) byName[w.name] = w;
    // A window is mapped before its first paint lands: the screenshot waits for the boards.
    QImage shot;
    WaitFor(
        [&] {
            shot = Screenshot(d);
            const bool boardDrawn = WoodPixels(shot, byName["Hadrik"]) > 20000;
            return boardDrawn && WoodPixels(shot, byName["盤"]) > 5000;
        },
        std::chrono::seconds(20));
    shot.save(QStringLiteral("smoke-screenshot.png"));
    // The main window alone, as the AppStream metadata shows it (dist/screenshots).
    const TopWindow& mainWindow = byName["Hadrik"];
    shot.copy(mainWindow.x, mainWindow.y, mainWindow.width, mainWindow.height)
        .save(QStringLiteral("smoke-main-window.png"));
    EXPECT_EQ(WindowClass(d, mainWindow.id), StartupWmClass(HADRIK_DESKTOP_FILE))
        << "the menu entry's StartupWMClass names the window's class";
    EXPECT_GT(WoodPixels(shot, byName["Hadrik"]), 20000) << "the board is drawn in the main window";
    EXPECT_GT(WoodPixels(shot, byName["盤"]), 5000) << "the small board shows its board";

    // The pieces of the start position, found through where the board picture lies in the window.
    const TopWindow& main = byName["Hadrik"];
    const QImage boardPicture(QStringLiteral(HADRIK_IMAGES_DIR "/board.png"));
    ASSERT_FALSE(boardPicture.isNull());
    const QPoint onScreen = BoardEdges(shot, QRect(main.x, main.y, main.width, main.height));
    const QPoint inPicture = BoardEdges(boardPicture, boardPicture.rect());
    ASSERT_GE(onScreen.x(), 0) << "no board in the main window";
    const QPoint origin = onScreen - inPicture;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // Ranks 1 and 5 are full, and each side has one pawn in front: 1b and 5d.
            const bool occupied = y == 0 || y == 4 || (x == 0 && y == 1) || (x == 4 && y == 3);
            const int ink = InkInSquare(shot, origin, x, y);
            if (occupied)
                EXPECT_GT(ink, 40) << "a piece is drawn on square " << x + 1 << char('a' + y);
            else
                EXPECT_LT(ink, 10) << "square " << x + 1 << char('a' + y) << " is empty";
        }
    // The keyboard is the main window's from the start: Alt+S opens the game menu, N its new game.
    const auto menuCommand = [&](KeySym item) {
        const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
        const KeyCode s = XKeysymToKeycode(d, XK_s);
        const std::size_t shown = MappedWindows(d).size();
        XTestFakeKeyEvent(d, alt, True, 0);
        XTestFakeKeyEvent(d, s, True, 0);
        XTestFakeKeyEvent(d, s, False, 0);
        XTestFakeKeyEvent(d, alt, False, 0);
        XFlush(d);
        // The item's key goes to the menu once its window is on screen.
        const auto menuOpen = [&] { return MappedWindows(d).size() > shown; };
        EXPECT_TRUE(WaitFor(menuOpen, std::chrono::seconds(20))) << "the game menu did not open";
        const KeyCode key = XKeysymToKeycode(d, item);
        XTestFakeKeyEvent(d, key, True, 0);
        XTestFakeKeyEvent(d, key, False, 0);
        XFlush(d);
    };
    const auto pressEscape = [&] {
        const KeyCode escape = XKeysymToKeycode(d, XK_Escape);
        XTestFakeKeyEvent(d, escape, True, 0);
        XTestFakeKeyEvent(d, escape, False, 0);
        XFlush(d);
    };
    const auto windowNamed = [&](const std::string& name) {
        for (const TopWindow& w : MappedWindows(d))
            if (w.name == name) return std::optional<TopWindow>(w);
        return std::optional<TopWindow>();
    };
    menuCommand(XK_n);
    std::optional<TopWindow> newGame;
    ASSERT_TRUE(WaitFor([&] { return (newGame = windowNamed("手番選択")).has_value(); },
                        std::chrono::seconds(20)))
        << "the new-game dialog did not open";
    // Nothing outside the program shows when a mapped dialog has painted its controls (its
    // background is drawn before them): a short settle before its picture is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Screenshot(d)
        .copy(newGame->x, newGame->y, newGame->width, newGame->height)
        .save(QStringLiteral("smoke-new-game.png"));
    pressEscape();
    ASSERT_TRUE(WaitFor([&] { return !windowNamed("手番選択"); }, std::chrono::seconds(20)));

    // The palette opens clear of the main window, which holds the board and the stands.
    menuCommand(XK_e);
    std::optional<TopWindow> palette;
    ASSERT_TRUE(WaitFor([&] { return (palette = windowNamed("駒選択")).has_value(); },
                        std::chrono::seconds(20)))
        << "the palette did not open";
    const bool apart = palette->x >= main.x + main.width || palette->x + palette->width <= main.x ||
                       palette->y >= main.y + main.height || palette->y + palette->height <= main.y;
    EXPECT_TRUE(apart) << "palette at " << palette->x << "," << palette->y;
    menuCommand(XK_e);  // the command again ends the edit
    ASSERT_TRUE(WaitFor([&] { return !windowNamed("駒選択"); }, std::chrono::seconds(20)));

    // The close box: the window manager's request to close, then Y for the question's Yes.
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = byName["Hadrik"].id;
    close.xclient.message_type = protocols;
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, byName["Hadrik"].id, False, NoEventMask, &close);
    XFlush(d);
    const std::size_t before = windows.size();
    ASSERT_TRUE(WaitFor([&] { return MappedWindows(d).size() > before; }, std::chrono::seconds(20)))
        << "the exit question did not appear";
    EXPECT_FALSE(program.WaitForExit(std::chrono::seconds(1))) << "nothing ends before the answer";
    const KeyCode y = XKeysymToKeycode(d, XK_y);
    XTestFakeKeyEvent(d, y, True, 0);
    XTestFakeKeyEvent(d, y, False, 0);
    XFlush(d);
    const std::optional<int> status = program.WaitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(status) << "the program did not end after Yes";
    EXPECT_EQ(*status, 0);
    XCloseDisplay(d);
}
