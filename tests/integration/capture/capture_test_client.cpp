// A small X client of the capture tests that plays browser windows: each window has a
// title, optionally an owner, the tool type, and the text that Ctrl+C puts on CLIPBOARD.
//
//   capture_test_client --window TITLE [--text T] [--owner N] [--tool] [--unmapped]
//                       [--iconic] [--string-only] [--pieces] [--late-keys MS]
//                       [--hostile MODE] [--window ...] [--keeper T] [--activate I,J,...]
//
// Windows are created in order, so the last one is the front-most. --string-only serves
// the text as STRING only (Latin-1); --pieces hands it over in small INCR pieces;
// --iconic starts the window minimized. --late-keys plays a browser that asks a screen
// reader about every key before it acts on it: it handles Ctrl+C MS milliseconds late,
// reading no other event meanwhile, and answers pings (_NET_WM_PING) in their turn.
// --hostile MODE makes the window a bad owner:
//   silent      takes CLIPBOARD but never answers a request
//   stops       hands the text over in pieces and stops half way
//   trickle     an endless INCR transfer of one byte every 100 ms
//   flood       an endless INCR transfer of 60 KB pieces, each as soon as asked
//   bad-utf8    answers UTF8_STRING with the Latin-1 bytes of the text (not UTF-8)
//   deaf        says it answers pings, yet never does
// --keeper plays a clipboard manager that puts T back whenever CLIPBOARD has no owner.
// --activate asks the window manager to activate the windows I, J, ... in turn (window
// numbers), so that its stacking differs from the creation order.
// Prints "READY id..." once the windows are shown and runs until its input is closed.
// Input lines: "read" asks for the clipboard's text: "CLIPBOARD <text>", "REFUSED" or
// "TIMEOUT" (2 s); "stats" prints "STATS <UTF8_STRING requests> <STRING requests>
// <bytes handed over>".
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Hostile { Not, Silent, Stops, Trickle, Flood, BadUtf8, Deaf };

struct PlayedWindow {
    std::string title;
    bool hasText = false;
    std::string text;
    int owner = -1;
    bool tool = false;
    bool unmapped = false;
    bool iconic = false;
    bool stringOnly = false;
    bool pieces = false;
    int lateKeysMs = -1; // none: Ctrl+C at once and no pings
    Hostile hostile = Hostile::Not;
    Window id = 0;
};

// A transfer of a long text in pieces, to one requestor.
struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::string rest;
    Hostile hostile = Hostile::Not;
    bool done = false;
    bool due = false; // the requestor asked for the next piece
    Clock::time_point dueAt;
};

Display* display = nullptr;
Atom clipboard, targetsAtom, utf8Atom, incrAtom, wmStateAtom, activeAtom, protocolsAtom, pingAtom;
std::vector<PlayedWindow> windows;
std::vector<Transfer> transfers;
int clipboardOwnerIndex = -1; // the played window whose text CLIPBOARD holds
std::string keeperText;
Window keeperWindow = 0;
bool keeperOwns = false;
std::vector<int> activations; // window numbers, in turn
constexpr std::size_t pieceSize = 64;
constexpr std::size_t floodPieceSize = 60 * 1024;
Window reader = 0; // requests the clipboard on "read"
bool readPending = false;
long utf8Requests = 0;
long stringRequests = 0;
long long bytesHandedOver = 0;
// A Ctrl+C that a --late-keys window handles once `heldUntil` has come.
bool keyHeld = false;
XKeyEvent heldKey;
Clock::time_point heldUntil;

std::string toLatin1(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = utf8[i];
        if (c < 0x80) {
            out += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            out += char(((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            ++i;
        }
    }
    return out;
}

Window createWindow(const std::string& title)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = KeyPressMask | PropertyChangeMask | StructureNotifyMask;
    const Window w =
        XCreateWindow(display, DefaultRootWindow(display), 10, 10, 200, 100, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWEventMask, &attributes);
    XChangeProperty(display, w, XInternAtom(display, "_NET_WM_NAME", False), utf8Atom, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    int(title.size()));
    XStoreName(display, w, title.c_str());
    return w;
}

void reply(const XSelectionRequestEvent& request, Atom property)
{
    XSelectionEvent notify{};
    notify.type = SelectionNotify;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.time = request.time;
    notify.property = property;
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notify));
}

void serve(const XSelectionRequestEvent& request)
{
    const Atom property = request.property != None ? request.property : request.target;
    std::string text;
    bool stringOnly = false;
    bool pieces = false;
    Hostile hostile = Hostile::Not;
    if (request.owner == keeperWindow && keeperOwns) {
        text = keeperText;
    } else if (clipboardOwnerIndex >= 0 && request.owner == windows[clipboardOwnerIndex].id) {
        const PlayedWindow& w = windows[clipboardOwnerIndex];
        text = w.text;
        stringOnly = w.stringOnly;
        pieces = w.pieces;
        hostile = w.hostile;
    } else {
        reply(request, None);
        return;
    }
    if (request.target == utf8Atom)
        ++utf8Requests;
    else if (request.target == XA_STRING)
        ++stringRequests;
    if (hostile == Hostile::Silent)
        return;
    if (request.target == targetsAtom) {
        const Atom offered[] = {targetsAtom, utf8Atom, XA_STRING};
        const Atom* first = stringOnly ? offered + 2 : offered + 1;
        std::vector<Atom> list = {targetsAtom};
        list.insert(list.end(), first, offered + 3);
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
        reply(request, property);
        return;
    }
    const bool wantsUtf8 = request.target == utf8Atom && !stringOnly;
    const bool wantsString = request.target == XA_STRING;
    if (!wantsUtf8 && !wantsString) {
        reply(request, None);
        return;
    }
    const std::string data = wantsUtf8 && hostile != Hostile::BadUtf8 ? text : toLatin1(text);
    const bool incremental = pieces || hostile == Hostile::Stops || hostile == Hostile::Trickle ||
                             hostile == Hostile::Flood;
    if (incremental) {
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long size = long(data.size());
        XChangeProperty(display, request.requestor, property, incrAtom, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        std::string rest = hostile == Hostile::Stops ? data.substr(0, data.size() / 2) : data;
        transfers.push_back({request.requestor, property, request.target, rest, hostile});
    } else {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        bytesHandedOver += long(data.size());
    }
    reply(request, property);
}

// The next piece of a transfer, or the empty one that ends it.
void sendPiece(Transfer& t)
{
    std::string piece;
    if (t.hostile == Hostile::Trickle) {
        piece = "x";
    } else if (t.hostile == Hostile::Flood) {
        piece.assign(floodPieceSize, 'y');
    } else if (t.hostile == Hostile::Stops && t.rest.empty()) {
        t.done = true; // and never a word more
        return;
    } else {
        piece = t.rest.substr(0, pieceSize);
        t.rest.erase(0, piece.size());
    }
    XChangeProperty(display, t.requestor, t.property, t.type, 8, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(piece.data()), int(piece.size()));
    bytesHandedOver += long(piece.size());
    t.done = piece.empty();
}

// The requestor deleted the property: it wants the next piece.
void continueTransfer(const XPropertyEvent& event)
{
    for (Transfer& t : transfers) {
        if (t.done || t.due || t.requestor != event.window || t.property != event.atom)
            continue;
        t.due = true;
        t.dueAt = Clock::now() + std::chrono::milliseconds(t.hostile == Hostile::Trickle ? 100 : 0);
    }
}

// Sends the pieces that are due; the milliseconds until the next one, or -1.
int sendDuePieces()
{
    int wait = -1;
    const Clock::time_point now = Clock::now();
    for (Transfer& t : transfers) {
        if (t.done || !t.due)
            continue;
        if (t.dueAt <= now) {
            t.due = false;
            sendPiece(t);
        } else {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(t.dueAt - now).count();
            wait = wait < 0 ? int(ms) + 1 : std::min(wait, int(ms) + 1);
        }
    }
    return wait;
}

void askClipboard()
{
    if (!reader)
        reader = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8Atom, XInternAtom(display, "READ", False), reader,
                      CurrentTime);
    readPending = true;
}

void printClipboard(const XSelectionEvent& answer)
{
    readPending = false;
    if (answer.property == None) {
        std::printf("REFUSED\n");
    } else {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, reader, answer.property, 0, 1 << 20, True, AnyPropertyType,
                           &type, &format, &count, &after, &data);
        std::printf("CLIPBOARD %.*s\n", int(count), data ? reinterpret_cast<char*>(data) : "");
        if (data)
            XFree(data);
    }
    std::fflush(stdout);
}

PlayedWindow* playedWindow(Window id)
{
    for (PlayedWindow& w : windows)
        if (w.id == id)
            return &w;
    return nullptr;
}

void copy(const XKeyEvent& key)
{
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].id == key.window && windows[i].hasText) {
            XSetSelectionOwner(display, clipboard, windows[i].id, key.time);
            clipboardOwnerIndex = int(i);
        }
    }
}

// The answer to a ping goes to the root window, the rest of the message as it came.
void answerPing(const XClientMessageEvent& ping)
{
    XEvent answer{};
    answer.xclient = ping;
    answer.xclient.window = DefaultRootWindow(display);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &answer);
}

void handle(XEvent& event, int fixesEventBase)
{
    if (event.type == SelectionNotify && event.xselection.requestor == reader && readPending) {
        printClipboard(event.xselection);
    } else if (event.type == KeyPress) {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key != XK_c || !(event.xkey.state & ControlMask))
            return;
        const PlayedWindow* w = playedWindow(event.xkey.window);
        if (w && w->lateKeysMs >= 0) {
            keyHeld = true;
            heldKey = event.xkey;
            heldUntil = Clock::now() + std::chrono::milliseconds(w->lateKeysMs);
            return;
        }
        copy(event.xkey);
    } else if (event.type == ClientMessage && event.xclient.message_type == protocolsAtom &&
               Atom(event.xclient.data.l[0]) == pingAtom) {
        const PlayedWindow* w = playedWindow(event.xclient.window);
        if (w && w->lateKeysMs >= 0 && w->hostile != Hostile::Deaf)
            answerPing(event.xclient);
    } else if (event.type == SelectionRequest) {
        serve(event.xselectionrequest);
    } else if (event.type == SelectionClear) {
        if (event.xselectionclear.window == keeperWindow)
            keeperOwns = false;
        else if (clipboardOwnerIndex >= 0 &&
                 event.xselectionclear.window == windows[clipboardOwnerIndex].id)
            clipboardOwnerIndex = -1;
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
        continueTransfer(event.xproperty);
    } else if (keeperWindow && event.type == fixesEventBase + XFixesSelectionNotify) {
        const auto& change = reinterpret_cast<XFixesSelectionNotifyEvent&>(event);
        if (change.owner == None) {
            XSetSelectionOwner(display, clipboard, keeperWindow, CurrentTime);
            keeperOwns = true;
        }
    }
}

std::vector<Window> mapped; // the windows the server has shown

// Handles events until `done` holds, at most `timeoutMs`; false on time-out.
template <typename Done> bool waitFor(Done done, int fixesEventBase, int timeoutMs)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            ::poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            mapped.push_back(event.xmap.window);
        handle(event, fixesEventBase);
    }
    return true;
}

bool hasWmState(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, wmStateAtom, 0, 2, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data)
        XFree(data);
    return type == wmStateAtom;
}

Window activeWindow()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), activeAtom, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1)
        active = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return active;
}

// Under a window manager a window shows only once the manager has framed and mapped it
// (a minimized one once the manager has taken it): READY waits for that, as a user waits
// to see a window before using it.
bool waitUntilShown(int fixesEventBase)
{
    return waitFor(
        [] {
            for (const PlayedWindow& w : windows) {
                if (w.iconic ? !hasWmState(w.id)
                             : !w.unmapped &&
                                   std::find(mapped.begin(), mapped.end(), w.id) == mapped.end())
                    return false;
            }
            return true;
        },
        fixesEventBase, 10000);
}

void requestActivation(Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = activeAtom;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 2;
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
}

bool parseHostile(const std::string& mode, Hostile& hostile)
{
    const std::pair<const char*, Hostile> modes[] = {
        {"silent", Hostile::Silent}, {"stops", Hostile::Stops},      {"trickle", Hostile::Trickle},
        {"flood", Hostile::Flood},   {"bad-utf8", Hostile::BadUtf8}, {"deaf", Hostile::Deaf}};
    for (const auto& [name, value] : modes)
        if (mode == name) {
            hostile = value;
            return true;
        }
    return false;
}

bool parse(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--window" && hasValue) {
            windows.push_back({});
            windows.back().title = argv[++i];
        } else if (arg == "--keeper" && hasValue) {
            keeperText = argv[++i];
            keeperWindow = 1; // created once the display is open
        } else if (arg == "--activate" && hasValue) {
            std::string list = argv[++i];
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = list.find(',', at);
                activations.push_back(std::atoi(list.substr(at, comma - at).c_str()));
                at = comma == std::string::npos ? list.size() : comma + 1;
            }
        } else if (windows.empty()) {
            return false;
        } else if (arg == "--text" && hasValue) {
            windows.back().hasText = true;
            windows.back().text = argv[++i];
        } else if (arg == "--owner" && hasValue) {
            windows.back().owner = std::atoi(argv[++i]);
        } else if (arg == "--tool") {
            windows.back().tool = true;
        } else if (arg == "--unmapped") {
            windows.back().unmapped = true;
        } else if (arg == "--iconic") {
            windows.back().iconic = true;
        } else if (arg == "--string-only") {
            windows.back().stringOnly = true;
        } else if (arg == "--pieces") {
            windows.back().pieces = true;
        } else if (arg == "--late-keys" && hasValue) {
            windows.back().lateKeysMs = std::atoi(argv[++i]);
        } else if (arg == "--hostile" && hasValue) {
            if (!parseHostile(argv[++i], windows.back().hostile))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!parse(argc, argv)) {
        std::fprintf(stderr, "capture_test_client: bad arguments\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "capture_test_client: cannot open the display\n");
        return 1;
    }
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    targetsAtom = XInternAtom(display, "TARGETS", False);
    utf8Atom = XInternAtom(display, "UTF8_STRING", False);
    incrAtom = XInternAtom(display, "INCR", False);
    wmStateAtom = XInternAtom(display, "WM_STATE", False);
    activeAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    pingAtom = XInternAtom(display, "_NET_WM_PING", False);
    int fixesEventBase = 0;
    int fixesErrorBase = 0;
    XFixesQueryExtension(display, &fixesEventBase, &fixesErrorBase);
    if (keeperWindow) {
        keeperWindow =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XFixesSelectSelectionInput(display, keeperWindow, clipboard,
                                   XFixesSetSelectionOwnerNotifyMask);
        XSetSelectionOwner(display, clipboard, keeperWindow, CurrentTime);
        keeperOwns = true;
    }

    for (PlayedWindow& w : windows)
        w.id = createWindow(w.title);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom utility = XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False);
    for (PlayedWindow& w : windows) {
        if (w.owner >= 0 && w.owner < int(windows.size()))
            XSetTransientForHint(display, w.id, windows[w.owner].id);
        if (w.tool)
            XChangeProperty(display, w.id, type, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&utility), 1);
        if (w.lateKeysMs >= 0)
            XSetWMProtocols(display, w.id, &pingAtom, 1);
        if (w.iconic) {
            XWMHints hints{};
            hints.flags = StateHint;
            hints.initial_state = IconicState;
            XSetWMHints(display, w.id, &hints);
        }
        if (!w.unmapped)
            XMapWindow(display, w.id);
    }
    XSync(display, False);
    if (!waitUntilShown(fixesEventBase)) {
        std::fprintf(stderr, "capture_test_client: the windows were not shown\n");
        return 1;
    }
    for (int index : activations) {
        if (index < 0 || index >= int(windows.size()))
            continue;
        const Window w = windows[std::size_t(index)].id;
        requestActivation(w);
        if (!waitFor([w] { return activeWindow() == w; }, fixesEventBase, 5000)) {
            std::fprintf(stderr, "capture_test_client: window %d was not activated\n", index);
            return 1;
        }
    }
    std::printf("READY");
    for (const PlayedWindow& w : windows)
        std::printf(" %lu", w.id);
    std::printf("\n");
    std::fflush(stdout);

    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    std::string input;
    for (;;) {
        if (keyHeld && Clock::now() >= heldUntil) {
            keyHeld = false;
            copy(heldKey);
        }
        // While a key is held up, the events behind it wait their turn.
        while (!keyHeld && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event, fixesEventBase);
        }
        const int due = sendDuePieces();
        XFlush(display);
        // Flushing may read what the server sent into Xlib's buffer, where poll() cannot see
        // it: a key read so would wait for the next event, and Ctrl+C then comes too late.
        if (!keyHeld && XEventsQueued(display, QueuedAfterReading) > 0)
            continue;
        int timeout = readPending ? 2000 : -1;
        if (due >= 0)
            timeout = timeout < 0 ? due : std::min(timeout, due);
        if (keyHeld) {
            const auto held =
                std::chrono::duration_cast<std::chrono::milliseconds>(heldUntil - Clock::now())
                    .count() +
                1;
            timeout = timeout < 0 ? int(held) : std::min(timeout, int(held));
        }
        fds[0].events = keyHeld ? 0 : POLLIN;
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0)
            break;
        if (ready == 0 && readPending && due < 0 && !keyHeld) {
            readPending = false;
            std::printf("TIMEOUT\n");
            std::fflush(stdout);
        }
        if (fds[1].revents) {
            char buffer[64];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                break;
            input.append(buffer, std::size_t(n));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
                const std::string line = input.substr(0, end);
                input.erase(0, end + 1);
                if (line == "read") {
                    askClipboard();
                } else if (line == "stats") {
                    std::printf("STATS %ld %ld %lld\n", utf8Requests, stringRequests,
                                bytesHandedOver);
                    std::fflush(stdout);
                }
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
