// A small X client of the capture tests that plays browser windows: each window has a
// title, optionally an owner, the tool type, and the text that Ctrl+C puts on CLIPBOARD.
//
//   capture_test_client --window TITLE [--text T] [--owner N] [--tool] [--unmapped]
//                       [--string-only] [--pieces]  [--window ...] [--keeper T]
//                       [--manager I,J,...]
//
// Windows are created in order, so the last one is the front-most. --string-only serves
// the text as STRING only (Latin-1); --pieces hands it over in small INCR pieces.
// --keeper plays a clipboard manager that puts T back whenever CLIPBOARD has no owner.
// --manager plays a window manager that publishes the stacking order I,J,... (window
// numbers, bottom to top) and activates a window on request, printing "ACTIVATE id source".
// Prints "READY id..." once mapped and runs until its input is closed. The input line
// "read" asks for the clipboard's text: "CLIPBOARD <text>", "REFUSED" or "TIMEOUT" (2 s).
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct PlayedWindow {
    std::string title;
    bool hasText = false;
    std::string text;
    int owner = -1;
    bool tool = false;
    bool unmapped = false;
    bool stringOnly = false;
    bool pieces = false;
    Window id = 0;
};

// A transfer of a long text in pieces, to one requestor.
struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::string rest;
    bool done = false;
};

Display* display = nullptr;
Atom clipboard, targetsAtom, utf8Atom, incrAtom;
std::vector<PlayedWindow> windows;
std::vector<Transfer> transfers;
int clipboardOwnerIndex = -1; // the played window whose text CLIPBOARD holds
std::string keeperText;
Window keeperWindow = 0;
bool keeperOwns = false;
bool manager = false;
std::vector<int> managedOrder; // window numbers, bottom to top
constexpr std::size_t pieceSize = 64;
Window reader = 0; // requests the clipboard on "read"
bool readPending = false;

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
    if (request.owner == keeperWindow && keeperOwns) {
        text = keeperText;
    } else if (clipboardOwnerIndex >= 0 && request.owner == windows[clipboardOwnerIndex].id) {
        const PlayedWindow& w = windows[clipboardOwnerIndex];
        text = w.text;
        stringOnly = w.stringOnly;
        pieces = w.pieces;
    } else {
        reply(request, None);
        return;
    }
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
    const std::string data = wantsUtf8 ? text : toLatin1(text);
    if (pieces) {
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long size = long(data.size());
        XChangeProperty(display, request.requestor, property, incrAtom, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back({request.requestor, property, request.target, data, false});
    } else {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    }
    reply(request, property);
}

// The requestor deleted the property: the next piece, or the empty one that ends it.
void continueTransfer(const XPropertyEvent& event)
{
    for (Transfer& t : transfers) {
        if (t.done || t.requestor != event.window || t.property != event.atom)
            continue;
        const std::string piece = t.rest.substr(0, pieceSize);
        t.rest.erase(0, piece.size());
        XChangeProperty(display, t.requestor, t.property, t.type, 8, PropModeAppend,
                        reinterpret_cast<const unsigned char*>(piece.data()), int(piece.size()));
        t.done = piece.empty();
    }
}

void publishStacking()
{
    std::vector<Window> ids;
    for (int index : managedOrder)
        ids.push_back(windows[index].id);
    XChangeProperty(display, DefaultRootWindow(display),
                    XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ids.data()),
                    int(ids.size()));
}

void startManaging()
{
    const Window root = DefaultRootWindow(display);
    const Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom checkAtom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (Window w : {root, check})
        XChangeProperty(display, w, checkAtom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    const Atom supported[] = {XInternAtom(display, "_NET_ACTIVE_WINDOW", False),
                              XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False)};
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
    XSelectInput(display, root, SubstructureNotifyMask);
    publishStacking();
}

void activate(const XClientMessageEvent& message)
{
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].id != message.window)
            continue;
        std::printf("ACTIVATE %lu %ld\n", message.window, message.data.l[0]);
        std::fflush(stdout);
        XRaiseWindow(display, message.window);
        XSetInputFocus(display, message.window, RevertToParent, CurrentTime);
        std::erase(managedOrder, int(i));
        managedOrder.push_back(int(i));
        publishStacking();
    }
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

void handle(XEvent& event, int fixesEventBase)
{
    if (event.type == SelectionNotify && event.xselection.requestor == reader && readPending) {
        printClipboard(event.xselection);
    } else if (manager && event.type == ClientMessage &&
               event.xclient.message_type == XInternAtom(display, "_NET_ACTIVE_WINDOW", False)) {
        activate(event.xclient);
    } else if (event.type == KeyPress) {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key != XK_c || !(event.xkey.state & ControlMask))
            return;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].id == event.xkey.window && windows[i].hasText) {
                XSetSelectionOwner(display, clipboard, windows[i].id, event.xkey.time);
                clipboardOwnerIndex = int(i);
            }
        }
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

// Under a window manager a window shows only once the manager has framed and mapped it:
// READY waits for that, as a user waits to see a window before using it.
void waitUntilShown(int fixesEventBase)
{
    std::size_t waiting = 0;
    for (const PlayedWindow& w : windows)
        waiting += w.unmapped ? 0 : 1;
    std::vector<Window> shown;
    while (shown.size() < waiting) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            for (const PlayedWindow& w : windows)
                if (w.id == event.xmap.window && !w.unmapped &&
                    std::find(shown.begin(), shown.end(), w.id) == shown.end())
                    shown.push_back(w.id);
        } else {
            handle(event, fixesEventBase);
        }
    }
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
        } else if (arg == "--manager" && hasValue) {
            manager = true;
            std::string list = argv[++i];
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = list.find(',', at);
                managedOrder.push_back(std::atoi(list.substr(at, comma - at).c_str()));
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
        } else if (arg == "--string-only") {
            windows.back().stringOnly = true;
        } else if (arg == "--pieces") {
            windows.back().pieces = true;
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
        if (!w.unmapped)
            XMapWindow(display, w.id);
    }
    if (manager)
        startManaging();
    XSync(display, False);
    waitUntilShown(fixesEventBase);
    std::printf("READY");
    for (const PlayedWindow& w : windows)
        std::printf(" %lu", w.id);
    std::printf("\n");
    std::fflush(stdout);

    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event, fixesEventBase);
        }
        XFlush(display);
        const int ready = ::poll(fds, 2, readPending ? 2000 : -1);
        if (ready < 0)
            break;
        if (ready == 0 && readPending) {
            readPending = false;
            std::printf("TIMEOUT\n");
            std::fflush(stdout);
        }
        if (fds[1].revents) {
            char buffer[64];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                break;
            if (std::string(buffer, std::size_t(n)).find("read") != std::string::npos)
                askClipboard();
        }
    }
    XCloseDisplay(display);
    return 0;
}
