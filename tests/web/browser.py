"""Drives the built page in a headless browser for the browser tests: a
static server for the page that notes every request it answers, and a
browser on a fresh profile, started the way a player's is and driven as a
player would drive it (keys and clicks as trusted input, screenshots read
back as pixels).

Two engines behind one interface (Page): Chromium over the DevTools
protocol, Firefox over WebDriver BiDi. Each offers the same few primitives
(navigate, evaluate, key, click, screenshot, viewport, a second tab, a
script run before the page's own); everything the tests ask of the page is
written once on top of them.

Firefox needs an X display for WebGL 2, even headless (DISPLAY)."""

import base64
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image


def wait_until(condition, timeout, step=0.05, what="condition"):
    """Polls condition until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)


class Site:
    """The built page on a local static server, in a thread of this process.
    It keeps the path and status of every request, and tells the browser to
    keep nothing in its cache, so that every page load asks for every file."""

    def __init__(self, folder):
        self.requests = []
        lock = threading.Lock()
        requests = self.requests

        class Handler(http.server.SimpleHTTPRequestHandler):
            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_request(self, code="-", size="-"):
                with lock:
                    requests.append((self.path.split("?")[0], int(code)))

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Page:
    """The game's page in one browser. Subclasses start the browser and give
    the primitives; the rest is the same in every engine."""

    name = "browser"

    def __init__(self, site_folder):
        self.site = Site(site_folder)
        self.profile = tempfile.mkdtemp(prefix="klinkert-%s-" % self.name)
        self.process = None
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def close(self):
        self.stop()
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.site.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def launch(self, args, ready):
        """Starts the browser and returns the first line of its standard
        error that holds ready (the protocol's address)."""
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        for line in self.process.stderr:
            if ready in line:
                # The rest of its output is not read: let it go nowhere.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return line
        raise RuntimeError("%s did not start" % self.name)

    # ---- what an engine gives (overridden) ----

    def start(self):
        raise NotImplementedError

    def stop(self):
        pass

    def run_script(self, expression):
        """The value of a JavaScript expression that gives a string, or None."""
        raise NotImplementedError

    def navigate(self, url):
        raise NotImplementedError

    def key(self, name, down):
        """Presses (down) or lets go of a key: a, d, space, Escape, Enter, Tab."""
        raise NotImplementedError

    def click(self, x, y):
        raise NotImplementedError

    def screenshot(self, left, top, width, height):
        """PNG bytes of the viewport's rectangle."""
        raise NotImplementedError

    def set_viewport(self, size):
        """Lays the page out in a viewport of (width, height); None: the window's own."""
        raise NotImplementedError

    def open_other_tab(self):
        """Opens a blank tab in front of the page's, which is then hidden."""
        raise NotImplementedError

    def close_other_tab(self):
        raise NotImplementedError

    def run_before_each_page(self, source):
        """Runs JavaScript statements in every page loaded from now on, before
        its own scripts; None stops it."""
        raise NotImplementedError

    # ---- the page, the same in every engine ----

    def evaluate(self, expression):
        """The value of a JavaScript expression (a promise's once it is
        settled), through JSON."""
        text = self.run_script("(async () => JSON.stringify(await (%s)))()" % expression)
        return None if text is None else json.loads(text)

    def open_game(self):
        del self.site.requests[:]
        self.navigate(self.site.url("index.html"))

    def tap(self, name):
        self.key(name, True)
        self.key(name, False)

    def click_button(self, label):
        """Clicks the dialog button with this label; false when there is none."""
        box = self.evaluate(
            "(() => { const b = [...document.querySelectorAll('.kr-dialog button')]"
            ".find(b => b.textContent === %s); if (!b) return null;"
            " const r = b.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(label))
        if not box:
            return False
        self.click(box[0], box[1])
        return True

    def dialog_text(self):
        return self.evaluate(
            "(() => { const d = document.querySelector('.kr-dialog');"
            " return d ? d.textContent : null; })()")

    def status(self):
        return self.evaluate("document.getElementById('status').textContent")

    def state(self):
        return self.evaluate("document.body.dataset.state || ''")

    def canvas(self):
        """The canvas as the page shows it, as an RGB image of the canvas's size."""
        rect = self.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        shot = self.screenshot(*rect)
        image = Image.open(io.BytesIO(shot)).convert("RGB")
        size = tuple(self.evaluate("[Module.canvas.width, Module.canvas.height]"))
        # Shown scaled (on the whole screen): back to the canvas's own pixels.
        return image if image.size == size else image.resize(size, Image.NEAREST)


class Socket:
    """A JSON command socket: numbered commands, each answered in turn;
    events in between are handed to on_event."""

    def __init__(self, address, on_event=None, **options):
        self.socket = websocket.create_connection(address, timeout=60, **options)
        self.next_id = 0
        self.on_event = on_event

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s %s" % (method, message["error"],
                                                      message.get("message", "")))
                return message.get("result", {})
            if self.on_event and "method" in message:
                self.on_event(message)

    def close(self):
        self.socket.close()


# ---- Chromium, over the DevTools protocol ----

CHROMIUM_KEYS = {
    "a": {"key": "a", "code": "KeyA", "windowsVirtualKeyCode": 65, "text": "a"},
    "d": {"key": "d", "code": "KeyD", "windowsVirtualKeyCode": 68, "text": "d"},
    "space": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    "Escape": {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
    "Enter": {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
    "Tab": {"key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9},
}


class Chromium(Page):
    name = "chromium"
    grants_fullscreen = True

    @staticmethod
    def find():
        for name in ("chromium", "chromium-browser", "google-chrome"):
            if shutil.which(name):
                return shutil.which(name)
        return None

    def start(self):
        # WebGL 2 on SwiftShader, Chromium's own software renderer.
        args = [self.find(), "--headless=new", "--use-gl=swiftshader",
                "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                "--no-default-browser-check", "--user-data-dir=" + self.profile,
                "--remote-debugging-port=0", "--window-size=1100,1000", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        line = self.launch(args, "DevTools listening on")
        address = line.split(" on ", 1)[1].strip()
        devtools = address.split("/devtools/")[0].replace("ws://", "http://")
        with urllib.request.urlopen(devtools + "/json") as reply:
            page = [t for t in json.load(reply) if t["type"] == "page"][0]
        self.socket = Socket(page["webSocketDebuggerUrl"])
        self.call = self.socket.call
        self.other_tab = None
        self.call("Runtime.enable")
        self.call("Page.enable")

    def stop(self):
        if getattr(self, "socket", None):
            self.socket.close()

    def run_script(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        return result.get("result", {}).get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def key(self, name, down):
        description = dict(CHROMIUM_KEYS[name])
        if not down:
            description.pop("text", None)
        self.call("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", **description)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def screenshot(self, left, top, width, height):
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": left, "y": top, "width": width, "height": height,
                               "scale": 1})
        return base64.b64decode(shot["data"])

    def set_viewport(self, size):
        if size is None:
            self.call("Emulation.clearDeviceMetricsOverride")
        else:
            self.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                      deviceScaleFactor=1, mobile=False)

    def open_other_tab(self):
        self.other_tab = self.call("Target.createTarget", url="about:blank")["targetId"]

    def close_other_tab(self):
        self.call("Target.closeTarget", targetId=self.other_tab)

    def run_before_each_page(self, source):
        if source is None:
            self.call("Page.removeScriptToEvaluateOnNewDocument", identifier=self.early_script)
        else:
            self.early_script = self.call("Page.addScriptToEvaluateOnNewDocument",
                                          source=source)["identifier"]


# ---- Firefox, over WebDriver BiDi ----

# WebDriver's key values: a character, or a code point of its own for the
# named keys.
FIREFOX_KEYS = {"a": "a", "d": "d", "space": " ", "Escape": "\ue00c", "Enter": "\ue007",
                "Tab": "\ue004"}

# A quiet profile: no first-run pages, updates, reports or tips.
FIREFOX_PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}


class Firefox(Page):
    name = "firefox"
    # Headless, its window never has the focus, and a page without it is
    # refused the whole screen.
    grants_fullscreen = False

    @staticmethod
    def find():
        for name in ("firefox-esr", "firefox"):
            if shutil.which(name):
                return shutil.which(name)
        return None

    def start(self):
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in FIREFOX_PREFERENCES.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        args = [self.find(), "--headless", "--no-remote", "--profile", self.profile,
                "--remote-debugging-port=0", "--width=1100", "--height=1000", "about:blank"]
        line = self.launch(args, "WebDriver BiDi listening on")
        address = line.split(" on ", 1)[1].strip()
        # The remote agent refuses connections that name an origin.
        self.socket = Socket(address + "/session", suppress_origin=True)
        self.call = self.socket.call
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.other_tab = None
        self.early_script = None

    def stop(self):
        if getattr(self, "socket", None):
            try:
                self.call("session.end")
            except Exception:
                pass
            self.socket.close()

    def run_script(self, expression):
        result = self.call("script.evaluate", expression=expression, awaitPromise=True,
                           target={"context": self.context})
        if result.get("type") == "exception":
            raise RuntimeError("script failed: %s" % result["exceptionDetails"]["text"])
        value = result["result"]
        return value.get("value") if value["type"] == "string" else None

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def actions(self, source):
        self.call("input.performActions", context=self.context, actions=[source])

    def key(self, name, down):
        self.actions({"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown" if down else "keyUp", "value": FIREFOX_KEYS[name]}]})

    def click(self, x, y):
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})

    def screenshot(self, left, top, width, height):
        shot = self.call("browsingContext.captureScreenshot", context=self.context,
                         clip={"type": "box", "x": left, "y": top, "width": width,
                               "height": height})
        return base64.b64decode(shot["data"])

    def set_viewport(self, size):
        viewport = None if size is None else {"width": size[0], "height": size[1]}
        self.call("browsingContext.setViewport", context=self.context, viewport=viewport)

    def open_other_tab(self):
        self.other_tab = self.call("browsingContext.create", type="tab")["context"]

    def close_other_tab(self):
        self.call("browsingContext.close", context=self.other_tab)
        self.call("browsingContext.activate", context=self.context)

    def run_before_each_page(self, source):
        if source is None:
            self.call("script.removePreloadScript", script=self.early_script)
        else:
            self.early_script = self.call("script.addPreloadScript",
                                          functionDeclaration="() => { %s }" % source)["script"]


ENGINES = {"chromium": Chromium, "firefox": Firefox}
