#!/usr/bin/env python3
"""Opens a page in headless Chromium in real time (no virtual time), waits until a
JavaScript condition holds, then writes the page's screenshot and prints the game's
output. For the README's browser screenshots and frame times; the browser test uses
--dump-dom with virtual time instead, which is deterministic but shows no real timing.

  browser_page.py URL [--until JS] [--timeout S] [--size WxH] [--screenshot PNG] [--play]

The default condition is the end of the game's run (the page's title says "ended").
With --play, once the game has started, it plays as a person would: a mouse click
on the tap-to-play screen, then a finger dragging the hole round in two loops (and it
prints whether the page's audio went from suspended to running at that first click).
Talks to Chromium over its DevTools pipe (JSON messages ending in NUL on fds 3 and 4).
"""
import argparse
import base64
import json
import math
import os
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, size):
        self.profile = tempfile.TemporaryDirectory(prefix="sinkhole-page-")
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        args = ["chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                f"--user-data-dir={self.profile.name}", f"--window-size={size.replace('x', ',')}",
                "--remote-debugging-pipe", "about:blank"]
        if os.getuid() == 0:
            args.insert(2, "--no-sandbox")  # Chromium refuses to run as root with its sandbox

        def pipes():
            os.dup2(to_chrome_r, 3)
            os.dup2(from_chrome_w, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=pipes, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = os.read(self.from_chrome, 1 << 20)
                if not chunk:
                    sys.exit("chromium closed its DevTools pipe")
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(raw)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    sys.exit(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except SystemExit:
            pass
        self.process.wait(timeout=30)
        self.profile.cleanup()


def play(browser, width, height):
    """A click with the mouse, then a touch drag: the page's two kinds of pointer.
    Prints the state of the page's audio before and after the click."""
    audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    before = browser.evaluate(audio)
    def mouse(kind, x, y):
        browser.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def touch(kind, x, y):
        browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [] if kind == "touchEnd" else
                                                  [{"x": x, "y": y}]})

    cx, cy = width / 2, height * 0.6
    mouse("mousePressed", cx, cy)
    time.sleep(0.5)
    mouse("mouseReleased", cx, cy)
    time.sleep(2)
    print(f"audio before the first click: {before}, after it: {browser.evaluate(audio)}")
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    touch("touchStart", cx, cy + 50)
    time.sleep(0.5)
    for i in range(80):
        a = i / 40 * 2 * math.pi
        touch("touchMove", cx + width * 0.28 * math.sin(a), height * 0.5 + height * 0.26 * math.cos(a))
        time.sleep(0.15)
    touch("touchEnd", cx, cy)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("url")
    parser.add_argument("--until", default="document.title.indexOf('ended') >= 0")
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--screenshot")
    parser.add_argument("--play", action="store_true")
    options = parser.parse_args()

    browser = Browser(options.size)
    target = browser.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
    browser.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                   session=False)["sessionId"]
    browser.send("Page.enable")
    browser.send("Page.navigate", {"url": options.url})
    deadline = time.time() + options.timeout
    if options.play:
        started = "document.getElementById('output').textContent.indexOf('\"type\":\"scene\"') >= 0"
        while not browser.evaluate(started) and time.time() < deadline:
            time.sleep(0.5)
        time.sleep(2)
        width, height = (int(n) for n in browser.evaluate("innerWidth + 'x' + innerHeight").split("x"))
        play(browser, width, height)
    while not browser.evaluate(f"!!({options.until})"):
        if time.time() > deadline:
            browser.close()
            sys.exit(f"{options.url}: the condition {options.until} did not hold within {options.timeout} s")
        time.sleep(0.5)
    if options.screenshot:
        shot = browser.send("Page.captureScreenshot", {"format": "png"})
        with open(options.screenshot, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
    print(browser.evaluate("document.getElementById('output') ? document.getElementById('output').textContent : ''"))
    browser.close()


if __name__ == "__main__":
    main()
