// Backend-independent platform core: the window-class table and the solid
// brushes with their fill.
#include "platform/api/WindowServices.h"

#include "platform/internal/Core.h"

namespace platform {
namespace internal {

// Class names compare without regard to ASCII case.
std::u16string foldClassName(const std::u16string& name) {
    std::u16string folded = name;
    // Units outside A to Z stay as they are, so names that differ in the case of an accented
    // letter remain different classes.
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit + 32);
        }
    }
    return folded;
}

// Returns the table's own entry, not a copy; window records keep this pointer (newRecord). Null
// for a null or unregistered name.
const WindowClass* findClass(LPCWSTR name) {
    if (!name) {
        return nullptr;
    }
    auto& classes = core().classes;
    auto found = classes.find(foldClassName(name));
    return found == classes.end() ? nullptr : &found->second;
}

} // namespace internal

using internal::core;

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        windowClass->lpszClassName[0] == u'\0') {
        return 0;
    }
    std::u16string name = windowClass->lpszClassName;
    // The folded name is the key, so "Button" and "BUTTON" collide. The first registration wins
    // and is left untouched; the second gets 0.
    auto [entry, added] = core().classes.try_emplace(internal::foldClassName(name));
    if (!added) {
        return 0;
    }
    internal::WindowClass& stored = entry->second;
    stored.name = std::move(name);
    stored.record = *windowClass;
    // The copied record still points at the caller's string. It is redirected to the stored name,
    // which must already be in its final place.
    stored.record.lpszClassName = stored.name.c_str();
    stored.record.lpszMenuName = nullptr; // there are no menus
    stored.atom = core().nextAtom++;
    return stored.atom;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return core().brushes.add(
        std::make_unique<internal::BrushRecord>(internal::BrushRecord{color}));
}

bool DeleteObject(HBRUSH brush) {
    return core().brushes.erase(brush);
}

// Returns 0 and draws nothing when the brush, the device context or the rectangle is missing.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const internal::BrushRecord* record = core().brushes.find(brush);
    const internal::DeviceContextRecord* target = core().deviceContexts.find(dc);
    if (!record || !target || !rect) {
        return 0;
    }
    native::fillRect(dc, target->window, *rect, record->color);
    return 1;
}

} // namespace platform
