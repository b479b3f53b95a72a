"""A small DevTools-protocol client for the browser tests: starts a headless
Chromium on a fresh profile and a static server for the built page, and
drives the page as a player would (keys and clicks through Input.*), with
screenshots read back as pixels."""

import base64
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket
from PIL import Image

CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome")

# DevTools key descriptions for the keys the game reads.
KEYS = {
    "a": {"key": "a", "code": "KeyA", "windowsVirtualKeyCode": 65, "text": "a"},
    "d": {"key": "d", "code": "KeyD", "windowsVirtualKeyCode": 68, "text": "d"},
    "space": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    "Escape": {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
    "Enter": {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
}


def find_chromium():
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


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


class Browser:
    def __init__(self, site):
        self.site = site
        self.profile = tempfile.mkdtemp(prefix="klinkert-browser-")
        self.server = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "0",
             "--directory", site],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # "Serving HTTP on 127.0.0.1 port N (...)"
        line = self.server.stdout.readline()
        self.port = int(line.split(" port ")[1].split()[0])
        args = [find_chromium(), "--headless=new", "--use-gl=swiftshader",
                "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                "--no-default-browser-check", "--user-data-dir=" + self.profile,
                "--remote-debugging-port=0", "--window-size=1100,1000", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.chromium = subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE, text=True)
        address = None
        for line in self.chromium.stderr:
            if "DevTools listening on" in line:
                address = line.split(" on ", 1)[1].strip()
                break
        if address is None:
            self.close()
            raise RuntimeError("chromium did not start")
        devtools = address.split("/devtools/")[0].replace("ws://", "http://")
        with urllib.request.urlopen(devtools + "/json") as reply:
            page = [t for t in json.load(reply) if t["type"] == "page"][0]
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def close(self):
        for process in (getattr(self, "chromium", None), self.server):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in
                                             message["params"]["args"]))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def open_game(self):
        self.console = []
        self.call("Page.navigate", url="http://127.0.0.1:%d/index.html" % self.port)

    # ---- input, as a player gives it ----

    def key(self, name, down):
        description = dict(KEYS[name])
        kind = "keyDown" if down else "keyUp"
        if not down:
            description.pop("text", None)
        self.call("Input.dispatchKeyEvent", type=kind, **description)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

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

    # ---- what the page shows ----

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
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": rect[0], "y": rect[1], "width": rect[2],
                               "height": rect[3], "scale": 1})
        image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        size = tuple(self.evaluate("[Module.canvas.width, Module.canvas.height]"))
        # Shown scaled (on the whole screen): back to the canvas's own pixels.
        return image if image.size == size else image.resize(size, Image.NEAREST)
