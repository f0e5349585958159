/*
 * Shows a message box with plain Xlib calls, drawing its text and buttons with the server's font
 * in a window of its own. MsgBox works out the button set and the result for Escape from the
 * style, opens its own display connection, measures the lines and captions to size and center the
 * window, and then runs its own event loop until a click, key or close request gives a result.
 * Every X resource it created is released before it returns. InputBox always answers with an empty
 * string.
 */
#include "platform/ServerDrawnDialogs.h"
#include "runtime/AnsiText.h"
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// Xlib defines names that clash with Qt and the standard library.
#undef Bool
#undef None
#undef Status

namespace platform {
namespace {

// x and width start at 0 and are set when MsgBox lays out the buttons.
struct Button {
    const char* caption;
    int result;
    int x = 0;
    int width = 0;
};

// The low three bits of the style choose the button set; any other value gives OK alone.
std::vector<Button> ButtonsFor(int style) {
    switch (style & 0x7) {
    case rt::vbOKCancel: return {{"OK", rt::vbOK}, {"Cancel", rt::vbCancel}};
    case rt::vbAbortRetryIgnore: return {{"Abort", rt::vbAbort}, {"Retry", rt::vbRetry}, {"Ignore", rt::vbIgnore}};
    case rt::vbYesNoCancel: return {{"Yes", rt::vbYes}, {"No", rt::vbNo}, {"Cancel", rt::vbCancel}};
    case rt::vbYesNo: return {{"Yes", rt::vbYes}, {"No", rt::vbNo}};
    case rt::vbRetryCancel: return {{"Retry", rt::vbRetry}, {"Cancel", rt::vbCancel}};
    default: return {{"OK", rt::vbOK}};
    }
}

// What closing the box without a button answers: Cancel where there is one, No for Yes/No.
int EscapeResult(const std::vector<Button>& buttons) {
    for (const Button& b : buttons)
        if (b.result == rt::vbCancel) return rt::vbCancel;
    // Abort/Retry/Ignore has neither Cancel nor a Yes/No pair, so Escape answers Abort, its first
    // button; OK alone answers OK.
    return buttons.size() == 2 && buttons[1].result == rt::vbNo ? rt::vbNo : buttons.front().result;
}

class ServerDrawnDialogs : public rt::Dialogs {
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        std::vector<Button> buttons = ButtonsFor(style);
        const int escape = EscapeResult(buttons);
        ::Display* dpy = XOpenDisplay(nullptr);
        // Without a display no box is shown, and the Escape answer is returned.
        if (!dpy) return escape;
        const int screen = DefaultScreen(dpy);
        XFontStruct* font = XLoadQueryFont(dpy, "fixed");
        const bool loaded = font != nullptr;
        // When "fixed" cannot be loaded, the metrics of the default GC's font are used instead.
        // loaded records which case applies, so that only a loaded font is set on the GC and the
        // matching free call is made at the end.
        if (!font) font = XQueryFont(dpy, XGContextFromGC(DefaultGC(dpy, screen)));
        if (!font) {
            XCloseDisplay(dpy);
            return escape;
        }

        QString text = prompt;
        // CRLF and lone CR both become LF, so each one starts a drawn line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::vector<QByteArray> lines;
        // XDrawString takes 8-bit text, so each line is converted to bytes first.
        for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(rt::ToAnsi(line));

        const int lineHeight = font->ascent + font->descent;
        const int margin = 16;
        int textWidth = 0;
        for (const QByteArray& l : lines) textWidth = std::max(textWidth, XTextWidth(font, l.constData(), l.size()));
        const int buttonHeight = lineHeight + 12;
        int buttonsWidth = 0;
        for (Button& b : buttons) {
            // Each button is at least 80 pixels wide, with 8 pixels between buttons. Two captions
            // 12 pixels wide each give 80 + 8 + 80 = 168.
            b.width = std::max(80, XTextWidth(font, b.caption, static_cast<int>(std::strlen(b.caption))) + 24);
            buttonsWidth += b.width + (buttonsWidth ? 8 : 0);
        }
        const int width =
            std::min(DisplayWidth(dpy, screen), std::max(textWidth, buttonsWidth) + 2 * margin);
        const int height = 2 * margin + static_cast<int>(lines.size()) * lineHeight + margin + buttonHeight;
        const int buttonsTop = height - margin - buttonHeight;
        // Centers the button row; its width counts the gaps, matching the steps of width + 8
        // below.
        int x = (width - buttonsWidth) / 2;
        for (Button& b : buttons) {
            b.x = x;
            x += b.width + 8;
        }
        // The third default-button flag is tested first. A default that names a button the set
        // lacks falls back to the first.
        size_t focus = (style & rt::vbDefaultButton3) ? 2 : (style & rt::vbDefaultButton2) ? 1 : 0;
        if (focus >= buttons.size()) focus = 0;

        const unsigned long black = BlackPixel(dpy, screen);
        const unsigned long white = WhitePixel(dpy, screen);
        const Window win = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), (DisplayWidth(dpy, screen) - width) / 2,
                                               (DisplayHeight(dpy, screen) - height) / 2, static_cast<unsigned>(width),
                                               static_cast<unsigned>(height), 1, black, white);
        const QByteArray caption = rt::ToAnsi(title.isEmpty() ? rt::AppTitle() : title);
        XStoreName(dpy, win, caption.constData());
        XSizeHints* hints = XAllocSizeHints();
        // Equal minimum and maximum sizes ask the window manager to keep the box at its computed
        // size.
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        XSetWMNormalHints(dpy, win, hints);
        XFree(hints);
        Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", 0);
        // With WM_DELETE_WINDOW taken, the window manager's close button arrives as a
        // ClientMessage that is handled below.
        XSetWMProtocols(dpy, win, &deleteWindow, 1);
        XSelectInput(dpy, win, ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask);
        GC gc = XCreateGC(dpy, win, 0, nullptr);
        if (loaded) XSetFont(dpy, gc, font->fid);
        XSetForeground(dpy, gc, black);
        XSetBackground(dpy, gc, white);
        XMapRaised(dpy, win);

        // Redraws the whole window, used both for exposure and when the focus moves.
        const auto draw = [&] {
            XClearWindow(dpy, win);
            int y = margin + font->ascent;
            for (const QByteArray& l : lines) {
                XDrawString(dpy, win, gc, margin, y, l.constData(), l.size());
                y += lineHeight;
            }
            for (size_t i = 0; i < buttons.size(); ++i) {
                const Button& b = buttons[i];
                XDrawRectangle(dpy, win, gc, b.x, buttonsTop, static_cast<unsigned>(b.width),
                               static_cast<unsigned>(buttonHeight));
                // The button that Enter presses has a second frame.
                if (i == focus)
                    XDrawRectangle(dpy, win, gc, b.x + 2, buttonsTop + 2, static_cast<unsigned>(b.width - 4),
                                   static_cast<unsigned>(buttonHeight - 4));
                const int len = static_cast<int>(std::strlen(b.caption));
                XDrawString(dpy, win, gc, b.x + (b.width - XTextWidth(font, b.caption, len)) / 2,
                            buttonsTop + 6 + font->ascent, b.caption, len);
            }
            XFlush(dpy);
        };

        // 0 means no answer yet; the loop runs until an event sets one.
        int result = 0;
        while (result == 0) {
            XEvent e;
            XNextEvent(dpy, &e);
            switch (e.type) {
            case Expose:
                // Only the last Expose event of a series redraws, so the window is drawn once per
                // exposure.
                if (e.xexpose.count == 0) draw();
                break;
            // Keyboard focus is requested once the window is mapped, so keys reach the box.
            case MapNotify: XSetInputFocus(dpy, win, RevertToParent, CurrentTime); break;
            case ButtonPress:
                // A click outside every button leaves the result at 0 and the loop goes on.
                for (const Button& b : buttons)
                    if (e.xbutton.x >= b.x && e.xbutton.x < b.x + b.width && e.xbutton.y >= buttonsTop &&
                        e.xbutton.y < buttonsTop + buttonHeight)
                        result = b.result;
                break;
            case KeyPress: {
                // Index 0 takes the unshifted keysym.
                const KeySym key = XLookupKeysym(&e.xkey, 0);
                if (key == XK_Return || key == XK_KP_Enter || key == XK_space) {
                    result = buttons[focus].result;
                } else if (key == XK_Escape) {
                    result = escape;
                } else if (key == XK_Tab || key == XK_Right || key == XK_Left) {
                    // Adding size - 1 modulo the size steps back. With 3 buttons, Left from the
                    // first button moves the focus to the third.
                    focus = (focus + (key == XK_Left ? buttons.size() - 1 : 1)) % buttons.size();
                    draw();
                }
                break;
            }
            case ClientMessage:
                if (static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow) result = escape;
                break;
            default: break;
            }
        }
        // Releases the GC, window, font and connection that MsgBox created, then returns the
        // answer.
        XFreeGC(dpy, gc);
        XDestroyWindow(dpy, win);
        if (loaded)
            XFreeFont(dpy, font);
        else
            XFreeFontInfo(nullptr, font, 1);
        XCloseDisplay(dpy);
        return result;
    }

    // Ignores its arguments and returns an empty string.
    QString InputBox(const QString&, const QString&, const QString&, bool) override { return QString(); }
};

}  // namespace

std::unique_ptr<rt::Dialogs> MakeServerDrawnDialogs() { return std::make_unique<ServerDrawnDialogs>(); }

}  // namespace platform
