// Framework window layer: the registry of live windows by name and the event
// pump that the program's main loop runs once per pass.
#pragma once

#include <map>
#include <string>

class KrWindow;

// Static members only; never instantiated. Windows register themselves when
// they are constructed and unregister when they are torn down. The registry
// holds non-owning pointers and never touches a window after unregistering.
// Use from the one thread that creates the windows.
class KrWindowManager {
public:
    KrWindowManager() = delete;

    // Stores window under name and returns true, unless name already holds a
    // window: then nothing changes and the result is false. A null window may
    // be stored; the pump skips such an entry.
    static bool AddWindow(KrWindow* window, const std::string& name);
    // Removes the entry under name; nothing happens when there is none.
    static void DeleteWindow(const std::string& name);
    // The window under name, or null when the name is not registered.
    static KrWindow* GetWindow(const std::string& name);
    // Number of entries, those holding no window included.
    static int GetSize();

    // One pass of the event pump: delivers every pending message of each
    // registered window (in name order), destroys each window that asks to
    // close, posts the quit message once no registered window is left, then
    // drains the thread's queue. Sets *quit true only when it takes the quit
    // message. The caller passes its flag false.
    static void ProcessEvents(bool* quit);

private:
    static void deliverWindowMessages(bool* quit);
    static void destroyWindow(KrWindow* window, const std::string& name);
    static bool holdsNoWindow();
    static void drainThreadQueue(bool* quit);

    static std::map<std::string, KrWindow*> mWindows;
};
