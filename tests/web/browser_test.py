"""The game in real browsers: headless Chromium and Firefox load the built
page (scripts/web --build-only), and the tests play it as a player would
(Chromium over the DevTools protocol, Firefox over WebDriver BiDi), checking
what the canvas and the page show. The same tests run in each engine.
Besides, the page's packed data file is checked against the assets.

    python3 tests/web/browser_test.py SITE_FOLDER [unittest options]

SITE_FOLDER is the build folder's site/ (the build folder is needed for
the packing check). -k InChromium or -k InFirefox picks one engine.
"""

import json
import os
import subprocess
import sys
import unittest

from browser import ENGINES, wait_until

SITE = None
PATIENCE = 60  # seconds: a loaded machine draws slowly with a software renderer

PADDLE_ROW = 757  # the paddle's middle row at the start


def is_paddle_cap(p):
    return p[0] > 140 and p[1] < 110 and p[2] < 110


def is_ball_yellow(p):
    return p[0] > 200 and p[1] > 150 and p[2] < 100


def is_background(p):
    return max(p) < 70


def paddle_span(image):
    """The first and last column of the paddle's red caps, or None."""
    row = [x for x in range(image.width) if is_paddle_cap(image.getpixel((x, PADDLE_ROW)))]
    return (row[0], row[-1]) if row else None


def ball_box(image):
    """(left, top, right, bottom) of the ball's yellow below the wall, or None."""
    pixels = image.load()
    points = [(x, y) for y in range(image.height // 2, image.height)
              for x in range(0, image.width, 2) if is_ball_yellow(pixels[x, y])]
    if not points:
        return None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


# The wall's grid: 15 bricks a row, 64 pixels high, in the upper half.
def brick_centers():
    width = 1024 / 15
    return [(int(c * width + width / 2), int(r * 64 + 32)) for r in range(6) for c in range(15)]


def bricks_standing(image):
    return {center for center in brick_centers() if not is_background(image.getpixel(center))}


class GameInTheBrowser:
    """The tests, for every engine (a subclass per engine names it)."""

    engine = None

    @classmethod
    def setUpClass(cls):
        cls.browser = ENGINES[cls.engine](SITE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def ask(self):
        """Loads the page and waits for the fullscreen question."""
        b = self.browser
        b.open_game()
        text = wait_until(b.dialog_text, PATIENCE, what="the fullscreen question")
        self.assertIn("Do You Want To Run Fullscreen?", text)

    def start(self, answer="No", keys=()):
        """Loads the page, answers the fullscreen question (the button with
        this label clicked, or else the keys pressed in turn), and waits for
        the first frames."""
        b = self.browser
        self.ask()
        if keys:
            for key in keys:
                b.tap(key)
        else:
            self.assertTrue(b.click_button(answer), "no %s button" % answer)
        wait_until(lambda: b.dialog_text() is None, PATIENCE, what="the question to close")
        return wait_until(lambda: self.frame_with_paddle(), PATIENCE, what="the paddle drawn")

    def fullscreen_id(self):
        return self.browser.evaluate(
            "document.fullscreenElement ? document.fullscreenElement.id : null")

    def frame_with_paddle(self):
        image = self.browser.canvas()
        return image if paddle_span(image) else None

    def hold(self, key, condition, what):
        """Holds a key down until condition() gives a value, which is returned."""
        self.browser.key(key, True)
        try:
            return wait_until(condition, PATIENCE, what=what)
        finally:
            self.browser.key(key, False)

    def settled_frame(self):
        """A condition: a picture whose paddle stands where it stood in the
        previous picture taken, a few frames before."""
        previous = [None]

        def settled():
            shown = self.browser.evaluate("Module.framesShown")
            wait_until(lambda: self.browser.evaluate("Module.framesShown") >= shown + 3,
                       PATIENCE, what="three frames")
            image = self.browser.canvas()
            same = paddle_span(image) == previous[0]
            previous[0] = paddle_span(image)
            return image if same else None
        return settled

    def escape_ends_the_game(self):
        b = self.browser
        b.tap("Escape")
        wait_until(lambda: b.state() == "ended", PATIENCE, what="the page to say the game ended")
        self.assertIn("The game has ended (exit status 1)", b.status())

    def test_answering_no_plays_in_the_page_with_wall_paddle_and_ball(self):
        start = self.start(keys=["Escape"])  # the question's Escape is No
        self.assertEqual(start.size, (1024, 768))
        self.assertIsNone(self.fullscreen_id())
        for x in range(34, 1024, 68):
            top = start.getpixel((x, 32))
            self.assertTrue(top[0] > 150 and 60 < top[1] < 150 and top[2] < 60,
                            "orange brick at x %d: %s" % (x, top))
            fifth = start.getpixel((x, 4 * 64 + 32))
            self.assertGreater(fifth[2], fifth[0] + 60, "blue brick at x %d" % x)
        first, last = paddle_span(start)
        self.assertAlmostEqual(first, 462, delta=3)
        self.assertAlmostEqual(last, 561, delta=3)
        ball = ball_box(start)
        self.assertIsNotNone(ball, "no ball below the wall")
        self.assertAlmostEqual((ball[0] + ball[2]) / 2, 512, delta=4)
        self.assertAlmostEqual(ball[3], 747, delta=4, msg="the ball rests on the paddle")
        self.escape_ends_the_game()

    def test_d_moves_the_paddle_and_space_launches_the_ball(self):
        start = self.start()
        first, _ = paddle_span(start)
        self.hold("d", lambda: (lambda s: s and s[0] > first + 60)(
            paddle_span(self.browser.canvas())), "the paddle to move right")
        # Once the paddle has come to rest (the key up has been taken).
        after = wait_until(self.settled_frame(), PATIENCE, what="the paddle to stop")
        moved, resting = paddle_span(after), ball_box(after)
        self.assertGreater(moved[0], first + 60)
        self.assertIsNotNone(resting, "no ball on the paddle")
        self.assertAlmostEqual((resting[0] + resting[2]) / 2, (moved[0] + moved[1]) / 2,
                               delta=4, msg="the stuck ball rides centred on the paddle")

        def risen():
            box = ball_box(self.browser.canvas())
            return box if box and box[3] < resting[3] - 30 else None
        flying = self.hold("space", risen, "the ball to rise")
        self.assertLess(flying[3], resting[3] - 30)
        self.escape_ends_the_game()

    def test_keys_held_when_the_page_loses_the_focus_are_let_go(self):
        start = self.start()
        first, _ = paddle_span(start)
        b = self.browser
        b.key("d", True)  # and never up: the focus goes elsewhere
        # A few frames with the key held (counted, not looked at: a picture
        # takes a slow engine longer than the paddle needs to the wall).
        shown = self.counter("framesShown")
        wait_until(lambda: self.counter("framesShown") >= shown + 5, PATIENCE,
                   what="five frames")
        b.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
        stopped = wait_until(self.settled_frame(), PATIENCE, what="the paddle to stop")
        self.assertGreater(paddle_span(stopped)[0], first, "the key held was not taken")
        self.assertLess(paddle_span(stopped)[0], 900, "ran on to the right edge")
        b.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
        self.escape_ends_the_game()
        b.key("d", False)

    def test_a_short_rally_breaks_a_brick(self):
        start = self.start()
        standing = bricks_standing(start)
        self.assertEqual(len(standing), 15 * 5 + 8, "the first level's wall: %s" % sorted(standing))
        # Launched from the middle, the ball flies up and to the right into
        # the wall, well before it could come down again.
        self.browser.key("space", True)
        try:
            broken = wait_until(lambda: standing - bricks_standing(self.browser.canvas()),
                                PATIENCE, what="a brick to break")
        finally:
            self.browser.key("space", False)
        self.assertTrue(all(y >= 4 * 64 for _, y in broken), "broken low in the wall: %s" % broken)
        self.escape_ends_the_game()

    def test_answering_yes_puts_the_game_on_the_whole_screen(self):
        start = self.start("Yes")  # drawn, scaled to the screen
        b = self.browser
        if not b.grants_fullscreen:
            # Refused, as a browser may: the game plays in the page and says so.
            wait_until(lambda: "did not allow the whole screen" in b.status(), PATIENCE,
                       what="the status to say the whole screen was refused")
            self.assertEqual(b.state(), "running")
            self.assertIsNone(self.fullscreen_id())
            self.escape_ends_the_game()
            return
        self.assertEqual(self.fullscreen_id(), "frame")
        self.assertAlmostEqual(paddle_span(start)[0], 462, delta=6)
        self.escape_ends_the_game()
        self.assertIsNone(self.fullscreen_id(), "left with the game")

    def counter(self, name):
        return self.browser.evaluate("Module.%s || 0" % name)

    def test_one_frame_per_animation_frame_and_none_in_a_hidden_tab(self):
        self.start()
        b = self.browser
        # The page counts 60 of the browser's animation frames meanwhile.
        b.evaluate("(() => { window.refreshes = 0; (function tick() {"
                   " if (++window.refreshes < 60) requestAnimationFrame(tick); })(); })()")
        before = self.counter("framesShown")
        wait_until(lambda: b.evaluate("window.refreshes") >= 60, PATIENCE, what="60 refreshes")
        self.assertAlmostEqual(self.counter("framesShown") - before, 60, delta=3)

        b.open_other_tab()
        try:
            wait_until(lambda: b.evaluate("document.hidden"), PATIENCE, what="the tab hidden")
            wait_until(lambda: self.counter("hiddenWaits") >= 1, PATIENCE,
                       what="the hidden game to rest")
            waits = self.counter("hiddenWaits")
            shown = self.counter("framesShown")
            # It rests with no time limit; a key (one nobody holds) wakes it
            # for one frame, drawn nowhere, and it rests again.
            b.evaluate("window.dispatchEvent(new KeyboardEvent('keyup', "
                       "{key: 'Shift', code: 'ShiftLeft', keyCode: 16}))")
            wait_until(lambda: self.counter("hiddenWaits") >= waits + 1, PATIENCE,
                       what="the hidden game woken by a key to rest again")
            self.assertEqual(self.counter("framesShown"), shown, "frames drawn while hidden")
        finally:
            b.close_other_tab()
        wait_until(lambda: not b.evaluate("document.hidden"), PATIENCE, what="the tab shown")
        shown = self.counter("framesShown")
        wait_until(lambda: self.counter("framesShown") > shown + 5, PATIENCE,
                   what="frames again once shown")
        self.escape_ends_the_game()

    # ---- the page around the game ----

    def test_enter_presses_the_focused_button(self):
        b = self.browser
        self.ask()
        self.assertEqual(b.evaluate("document.activeElement.textContent"), "Yes")
        b.tap("Tab")
        self.assertEqual(b.evaluate("document.activeElement.textContent"), "No")
        b.tap("Enter")
        wait_until(self.frame_with_paddle, PATIENCE, what="the paddle drawn")
        # Yes would have asked for the whole screen: granted, or refused and said so.
        wait_until(self.settled_frame(), PATIENCE, what="a few frames more")
        self.assertIsNone(self.fullscreen_id(), "Enter on No answered Yes")
        self.assertEqual(b.status(), "Running.", "Enter on No answered Yes")
        self.escape_ends_the_game()

    def test_the_status_line_follows_the_start_and_every_file_is_found(self):
        b = self.browser
        self.ask()
        self.assertEqual(b.state(), "asking")
        self.assertIn("waits for your answer", b.status())
        self.assertIn("Fullscreen", b.status(), "the box's caption")
        self.assertTrue(b.click_button("No"))
        wait_until(lambda: b.state() == "running", PATIENCE, what="the status to say running")
        self.assertEqual(b.status(), "Running.")
        self.assertTrue(self.frame_with_paddle(), "running before the first frame")
        # The page names its icon (a browser that had none would ask for
        # /favicon.ico, which is not there); browsers keep icons apart from
        # the page, so it is loaded here as they would load it.
        icon = b.evaluate(
            "(async () => { const link = document.querySelector('link[rel~=icon]');"
            " if (!link) return null; const image = new Image(); image.src = link.href;"
            " await image.decode(); return [image.naturalWidth, image.naturalHeight]; })()")
        self.assertEqual(icon, [32, 32], "the page's icon")
        self.assertIn(("/favicon.png", 200), b.site.requests)
        self.assertEqual([r for r in b.site.requests if r[1] >= 400], [], "files not found")
        self.escape_ends_the_game()

    def test_without_webgl2_the_status_line_says_why(self):
        b = self.browser
        b.run_before_each_page(
            "const own = HTMLCanvasElement.prototype.getContext;"
            " HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
            " return kind === 'webgl2' ? null : own.call(this, kind, ...rest); };")
        try:
            self.ask()
            self.assertTrue(b.click_button("No"))
            wait_until(lambda: b.state() == "failed", PATIENCE, what="the start to fail")
            self.assertIn("no WebGL 2 context", b.status())
            # The program's own boxes say it too; once they are closed the game ends.
            boxes = []

            def ended():
                text = b.dialog_text()
                if text and b.click_button("OK"):
                    boxes.append(text)
                return "exit status" in b.status()
            wait_until(ended, PATIENCE, what="the game to end")
            self.assertIn("rendering context", boxes[0])
            self.assertEqual(b.state(), "failed")
            self.assertIn("no WebGL 2 context", b.status())
        finally:
            b.run_before_each_page(None)

    def test_in_a_narrow_window_the_whole_canvas_can_be_scrolled_to(self):
        b = self.browser
        b.set_viewport((800, 600))
        try:
            self.ask()
            edges = ("(() => { const r = document.getElementById('canvas')"
                     ".getBoundingClientRect(); return [r.left, r.right, window.innerWidth,"
                     " document.documentElement.scrollWidth, window.scrollX]; })()")
            left, right, view, page, scrolled = b.evaluate(edges)
            self.assertEqual(scrolled, 0)
            self.assertGreaterEqual(left, 0, "the canvas's left side is cut off")
            self.assertGreater(right, view, "the canvas fits: no narrow window")
            self.assertGreaterEqual(page, right, "the canvas's right side is out of reach")
            b.evaluate("window.scrollTo(%d, 0)" % page)
            _, right, view, _, scrolled = b.evaluate(edges)
            self.assertGreater(scrolled, 0)
            self.assertLessEqual(right, view, "scrolled to the end, the right side is not shown")
        finally:
            b.set_viewport(None)
        b.tap("Escape")
        wait_until(self.frame_with_paddle, PATIENCE, what="the paddle drawn")
        self.escape_ends_the_game()


class InChromium(GameInTheBrowser, unittest.TestCase):
    engine = "chromium"


class InFirefox(GameInTheBrowser, unittest.TestCase):
    engine = "firefox"


class PackedAssets(unittest.TestCase):
    """The page's data file holds the assets as they are, and is packed
    again when one of them changes."""

    SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

    def setUp(self):
        self.build = os.path.dirname(os.path.abspath(SITE))
        if not os.path.exists(os.path.join(self.build, "CMakeCache.txt")):
            self.skipTest("the site is not in a build folder")

    def package(self):
        """The data file's table (from klinkert.js) and its bytes."""
        with open(os.path.join(SITE, "klinkert.js"), encoding="utf-8") as script:
            text = script.read()
        start = text.index("loadPackage(") + len("loadPackage(")
        table = json.JSONDecoder().raw_decode(text, start)[0]
        with open(os.path.join(SITE, "klinkert.data"), "rb") as data:
            return table, data.read()

    def assertPackedAsInTheAssets(self):
        table, data = self.package()
        assets = os.path.join(self.SOURCE, "assets")
        packed = {f["filename"]: data[f["start"]:f["end"]] for f in table["files"]}
        on_disk = {}
        for folder, _, names in os.walk(assets):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    on_disk["/" + os.path.relpath(path, assets)] = f.read()
        self.assertEqual(sorted(packed), sorted(on_disk))
        stale = [name for name in on_disk if packed[name] != on_disk[name]]
        self.assertEqual(stale, [], "packed as they were before")

    def test_a_level_changed_after_the_build_is_packed_by_the_next_build(self):
        self.assertPackedAsInTheAssets()
        before = self.package()[0]["package_uuid"]
        level = os.path.join(self.SOURCE, "assets", "levels", "two.lvl")
        os.utime(level)  # as an editor saving it leaves it
        subprocess.run(["cmake", "--build", self.build, "--target", "klinkert"], check=True,
                       stdout=subprocess.DEVNULL)
        self.assertNotEqual(self.package()[0]["package_uuid"], before, "not packed again")
        self.assertPackedAsInTheAssets()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SITE = sys.argv.pop(1)
    unittest.main(verbosity=2)
