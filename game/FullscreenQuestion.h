// The question the program asks before it starts: whether to run fullscreen.
#pragma once

class KrWindow;

// Asks the Yes/No question "Do You Want To Run Fullscreen?" (caption
// "Fullscreen") over `window` and says whether to run fullscreen: only a
// Yes does. No, Escape and a closed box play in a window, and so does a box
// that could not be shown at all (the desktop offers no way to show one):
// an unanswered question is not a Yes. That last case writes one line on
// standard error, so that a player who saw no question learns why the game
// runs in a window.
bool AskForFullscreen(KrWindow& window);
