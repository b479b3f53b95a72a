// Browser backend (internal): what the page itself does for the backend,
// written in JavaScript (WebPage.js, linked into the program as a library).
// The functions marked "pauses" return only after the browser has run the
// page for a while (Asyncify); the program's stack stays as it was.
#pragma once

extern "C" {

// ---- Canvas and page ----
void kr_web_set_canvas(int width, int height, int visible);
// Asks for the canvas's frame on the whole screen (on) or leaves it; the
// browser may refuse, and the game then plays in the page.
void kr_web_set_fullscreen(int on);
void kr_web_set_title(const char* title);
// Tells the page that the browser gave no WebGL context, so that it says why
// the game cannot start.
void kr_web_report_no_context();
void kr_web_show_cursor(int visible);
int kr_web_page_width();
int kr_web_page_height();
int kr_web_page_visible();

// ---- Frames (pause) ----
// Until the browser's next animation frame; the frame drawn so far is shown meanwhile.
void kr_web_wait_for_frame();
// Until the page is shown again, a key or focus change arrives, or the
// time is up; a negative time has no limit.
void kr_web_wait_for_event(int milliseconds);

// ---- Dialogs (pauses) ----
// Shows a message box laid over the page and returns the chosen button's
// code. codes: the buttons' codes, labels their texts (one a line), in
// display order. Return presses the focused button (returnCode's at first,
// Tab moves the focus), Escape chooses escapeCode; the game's
// own key handling never sees the keys the box takes.
int kr_web_message_box(const char* caption, const char* text, const char* icon, const int* codes,
                       const char* labels, int count, int returnCode, int escapeCode);
}
