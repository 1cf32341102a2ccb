/*
 * Window messages wait in two queues, `posted` for PostMessageA and `input` for what SDL's events
 * and controller keys turn into, while WM_QUIT and WM_PAINT are made only when a peek asks for
 * them. PeekMessageA sets the priority: the thread's own queue, posted messages, quit, input, then
 * paint. It is also what pumps SDL, so input arrives only as the program peeks. A message taken
 * there goes through DispatchMessageA to SendMessageA, which calls the window's procedure
 * directly. `posted` is touched only under postedLock(); `input` has no lock and relies on staying
 * on one thread.
 */
#include "OS/Win32/User32/MessageQueue.h"

#include <SDL.h>
#include <strings.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "OS/Win32/LastError.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/System.h"
#include "OS/Win32/ThreadMessages.h"
#include "OS/Win32/User32/EventTranslation.h"
#include "OS/Win32/User32/GameController.h"
#include "OS/Win32/User32/Video.h"
#include "OS/Win32/User32/WindowObject.h"

namespace {

const HWND mTHREAD_ONLY = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

// Messages posted to windows (any thread) and input made from SDL's events (main thread).
std::mutex& postedLock() {
    static std::mutex lock;
    return lock;
}
std::deque<MSG> posted;
std::deque<MSG> input;

// Quit is a flag rather than a queued message, so several PostQuitMessage calls before a peek give
// one WM_QUIT carrying the last code.
bool quitPosted = false;
int quitCode = 0;

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = {0, 0};
    return msg;
}

// Both limits 0 let everything through; otherwise both ends are included, so 0x100 to 0x101 passes
// WM_KEYDOWN and WM_KEYUP but holds back WM_QUIT (0x12).
bool inRange(UINT message, UINT minFilter, UINT maxFilter) {
    return (minFilter == 0 && maxFilter == 0) || (message >= minFilter && message <= maxFilter);
}

bool matchesWindow(HWND messageWindow, HWND filter) {
    if (!filter) return true;
    if (filter == mTHREAD_ONLY) return messageWindow == nullptr;
    return messageWindow == filter;
}

// Takes (or copies) the first matching message of `queue`.
bool takeFrom(std::deque<MSG>& queue, MSG* out, HWND filter, UINT minFilter, UINT maxFilter, UINT remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!matchesWindow(it->hwnd, filter) || !inRange(it->message, minFilter, maxFilter)) continue;
        *out = *it;
        // The erase invalidates `it`, which is harmless only because the function returns at once.
        if (remove & PM_REMOVE) queue.erase(it);
        return true;
    }
    return false;
}

void pumpEvents() {
    if (!videoStarted()) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    // Events are drained in batches until none is left: 150 waiting events come as 64, 64 and 22,
    // and the fourth call returns 0 and ends the loop.
    for (;;) {
        const int count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0) break;
        for (int i = 0; i < count; ++i) translateEvent(events[i]);
    }
    // Held controller keys repeat as the program pumps, like a keyboard's.
    repeatControllerKeys();
}

}  // namespace

void queueInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    input.push_back(makeMessage(window, message, wParam, lParam));
}

// Both queues must be cleared, or a later peek could hand out a message for a window that is gone.
// Order among the remaining messages is kept.
void dropWindowMessages(HWND window) {
    auto drop = [window](std::deque<MSG>& queue) {
        for (auto it = queue.begin(); it != queue.end();)
            it = it->hwnd == window ? queue.erase(it) : it + 1;
    };
    {
        std::lock_guard<std::mutex> guard(postedLock());
        drop(posted);
    }
    drop(input);
}

BOOL WINAPI PeekMessageA(MSG* message, HWND window, UINT minFilter, UINT maxFilter, UINT remove) {
    if (!message) return FALSE;
    if (!window || window == mTHREAD_ONLY) {
        if (Win32PeekThreadMessage(message, minFilter, maxFilter, remove)) return TRUE;
    } else {
        Win32MakeThreadQueue();  // a message call, even for one window's messages
    }
    {
        std::lock_guard<std::mutex> guard(postedLock());
        if (takeFrom(posted, message, window, minFilter, maxFilter, remove)) return TRUE;
    }
    // Tested after the posted queue, so messages already posted that pass the filter are delivered
    // before the program is told to end.
    if (quitPosted && (!window || window == mTHREAD_ONLY) && inRange(WM_QUIT, minFilter, maxFilter)) {
        *message = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        if (remove & PM_REMOVE) quitPosted = false;
        return TRUE;
    }
    // Input and paint messages belong to windows, so a thread-only peek stops here and does not
    // pump SDL.
    if (window == mTHREAD_ONLY) return FALSE;
    pumpEvents();
    if (takeFrom(input, message, window, minFilter, maxFilter, remove)) return TRUE;
    // Paint comes last, so it is reported only when no other matching message waits. Peeking
    // without PM_REMOVE leaves the window still needing paint.
    if (inRange(WM_PAINT, minFilter, maxFilter)) {
        if (HWND paint = windowNeedingPaint(window)) {
            *message = makeMessage(paint, WM_PAINT, 0, 0);
            // Taken as handled once removed, so a procedure that never paints cannot spin the pump.
            if (remove & PM_REMOVE) notePainted(paint);
            return TRUE;
        }
    }
    return FALSE;
}

// Only reports whether the message lies in the key range; no character message is queued.
BOOL WINAPI TranslateMessage(const MSG* message) {
    if (!message) return FALSE;
    return message->message >= WM_KEYDOWN && message->message <= WM_SYSKEYUP ? TRUE : FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

// Runs the procedure on the caller's stack before returning, with no queue lock held, so the
// procedure may itself post, send or peek.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* object = findWindow(window);
    if (!object) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return object->windowClass->attributes.lpfnWndProc(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> guard(postedLock());
    posted.push_back(makeMessage(window, message, wParam, lParam));
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
    static std::vector<std::string> names;
    static std::mutex lock;
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> guard(lock);
    // An identifier is 0xC000 plus the name's place in the list, so names are never removed or
    // reordered. The third name gets 0xC002, and asking for it again in other case returns the
    // same number; the limit of 0x4000 names keeps the last at 0xFFFF.
    for (size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(names[i].c_str(), name) == 0) return static_cast<UINT>(0xC000 + i);
    if (names.size() >= 0x4000) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names.push_back(name);
    return static_cast<UINT>(0xC000 + names.size() - 1);
}
