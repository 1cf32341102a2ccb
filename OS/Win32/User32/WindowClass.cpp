/*
 * Keeps the table of window classes and hands out dummy drawing resources. Registration copies the
 * caller's description into a record in one shared list, lookup returns a pointer into that list,
 * and unregistering erases the record once its window count is zero. Nothing here locks the list,
 * so calls must stay on one thread.
 */
#include <strings.h>

#include <list>

#include "OS/Win32/LastError.h"
#include "OS/Win32/User32/WindowObject.h"

namespace {

// Stable addresses: windows point at their class record.
std::list<WindowClassRecord>& classes() {
    // Built on the first call, so it is ready even for a caller running during static
    // initialization.
    static std::list<WindowClassRecord> records;
    return records;
}

// Placeholder resources: distinct non-null handles that nothing draws.
char placeholderIcon, placeholderCursor, placeholderBrush[8];

}  // namespace

WindowClassRecord* findWindowClass(const char* name) {
    if (!name) return nullptr;
    for (WindowClassRecord& record : classes())
        if (strcasecmp(record.name.c_str(), name) == 0) return &record;
    return nullptr;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName ||
        !windowClass->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (findWindowClass(windowClass->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    WindowClassRecord record;
    record.name = windowClass->lpszClassName;
    // A shallow copy: its text pointers still belong to the caller, so the name lives on only in
    // record.name.
    record.attributes = *windowClass;
    record.attributes.lpszClassName = nullptr;  // the caller's text need not outlive the call
    record.attributes.lpszMenuName = nullptr;
    classes().push_back(record);
    // Atoms of registered classes lie in 0xC000-0xFFFF on the platform.
    return static_cast<ATOM>(0xC000 + classes().size() % 0x4000);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    for (auto it = classes().begin(); it != classes().end(); ++it) {
        // A null name matches nothing and ends in ERROR_CLASS_DOES_NOT_EXIST.
        if (!className || strcasecmp(it->name.c_str(), className) != 0) continue;
        if (it->windows > 0) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
        // Erasing invalidates pointers to this record only; those to other classes stay good.
        classes().erase(it);
        return TRUE;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return reinterpret_cast<HICON>(&placeholderIcon); }

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) {
    return reinterpret_cast<HCURSOR>(&placeholderCursor);
}

HGDIOBJ WINAPI GetStockObject(int object) {
    // BLACK_BRUSH (4) yields the fifth byte's address; -1 or 8 yields null.
    if (object < 0 || object >= 8) return nullptr;
    return &placeholderBrush[object];
}
