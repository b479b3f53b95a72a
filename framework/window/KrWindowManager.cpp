#include "framework/window/KrWindowManager.h"

#include "framework/window/KrWindow.h"
#include "platform/api/Platform.h"

#include <iostream>

std::map<std::string, KrWindow*> KrWindowManager::mWindows;

bool KrWindowManager::AddWindow(KrWindow* window, const std::string& name) {
    auto it = mWindows.find(name);
    if (it != mWindows.end() && it->second != nullptr) {
        return false;
    }
    mWindows[name] = window;
    return true;
}

void KrWindowManager::DeleteWindow(const std::string& name) {
    mWindows.erase(name);
}

KrWindow* KrWindowManager::GetWindow(const std::string& name) {
    auto it = mWindows.find(name);
    return it == mWindows.end() ? nullptr : it->second;
}

int KrWindowManager::GetSize() {
    return static_cast<int>(mWindows.size());
}

void KrWindowManager::ProcessEvents(bool* quit) {
    deliverWindowMessages(quit);
    drainThreadQueue(quit);
}

// Visits the windows in name order. A teardown may unregister more than the
// window torn down (a parent takes its children along), so the walk always
// resumes at the first name after the one just visited.
void KrWindowManager::deliverWindowMessages(bool* quit) {
    auto it = mWindows.begin();
    while (it != mWindows.end()) {
        const std::string name = it->first;
        KrWindow* window = it->second;
        if (window) {
            while (window->HasNextWindowEvent(quit)) {
            }
        }
        if (*quit) {
            *quit = false;
            destroyWindow(window, name);
            // Only entries that hold a window keep the program running.
            if (holdsNoWindow()) {
                platform::PostQuitMessage(0);
                return;
            }
        }
        it = mWindows.upper_bound(name);
    }
}

void KrWindowManager::destroyWindow(KrWindow* window, const std::string& name) {
    std::cout << "killing " << name << std::endl;
    std::cout << "killed (size before: " << GetSize() << ")" << std::endl;
    window->Destroy();
    std::cout << "killed (size after: " << GetSize() << ")" << std::endl;
}

bool KrWindowManager::holdsNoWindow() {
    for (const auto& entry : mWindows) {
        if (entry.second) {
            return false;
        }
    }
    return true;
}

void KrWindowManager::drainThreadQueue(bool* quit) {
    platform::MSG message{};
    while (platform::PeekMessageW(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
        platform::TranslateMessage(&message);
        platform::DispatchMessageW(&message);
        if (message.message == platform::WM_QUIT) {
            *quit = true;
            return;
        }
    }
}
