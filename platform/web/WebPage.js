// The page's side of the browser backend (see WebPage.h), linked into the
// program with --js-library. The page may listen to the start's stages
// (Module.onStage): 'asking' (a box is up; its caption), 'answered',
// 'running' (the first frame is shown), 'fullscreen-refused', 'no-context'.
mergeInto(LibraryManager.library, {
  kr_web_set_canvas: function (width, height, visible) {
    var canvas = Module.canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.style.visibility = visible ? 'visible' : 'hidden';
  },

  kr_web_set_fullscreen: function (on) {
    var frame = document.getElementById('frame') || Module.canvas;
    if (on && !document.fullscreenElement && frame.requestFullscreen) {
      // Allowed only shortly after the player's click or key (the answer to
      // the question); refused otherwise, and the game plays in the page.
      frame.requestFullscreen().catch(function (e) {
        console.log('fullscreen refused: ' + e.message);
        if (Module['onStage']) Module['onStage']('fullscreen-refused');
      });
    } else if (!on && document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  },

  kr_web_report_no_context: function () {
    if (Module['onStage']) Module['onStage']('no-context');
  },

  kr_web_set_title: function (title) {
    document.title = UTF8ToString(title);
  },

  kr_web_show_cursor: function (visible) {
    Module.canvas.style.cursor = visible ? 'auto' : 'none';
  },

  kr_web_page_width: function () { return window.innerWidth | 0; },
  kr_web_page_height: function () { return window.innerHeight | 0; },
  kr_web_page_visible: function () { return document.hidden ? 0 : 1; },

  // Module.framesShown and Module.hiddenWaits count the frames handed to the
  // browser and the rests of a hidden page, for whoever watches the page.
  // (Asyncify calls a pausing function once more when the program resumes:
  // only the function handed to handleSleep runs once a pause.)
  kr_web_wait_for_frame: function () {
    Asyncify.handleSleep(function (wakeUp) {
      Module.framesShown = (Module.framesShown || 0) + 1;
      if (Module.framesShown === 1 && Module['onStage']) Module['onStage']('running');
      // A page hidden meanwhile gets no frame: the program goes on to rest
      // the way a hidden window does.
      var frame = 0;
      function done() {
        cancelAnimationFrame(frame);
        document.removeEventListener('visibilitychange', done);
        wakeUp();
      }
      frame = requestAnimationFrame(done);
      document.addEventListener('visibilitychange', done);
    });
  },

  // A negative time has no limit: the page shown again, or a key or focus
  // change the backend listens to, wakes the program (whose listeners have
  // queued the event by then: they were added first). Otherwise the time is
  // up at the latest; a hidden page's timers run about once a second at most.
  kr_web_wait_for_event: function (milliseconds) {
    Asyncify.handleSleep(function (wakeUp) {
      Module.hiddenWaits = (Module.hiddenWaits || 0) + 1;
      var timer = 0;
      var wakers = ['keydown', 'keyup', 'focus', 'blur'];
      function done() {
        clearTimeout(timer);
        document.removeEventListener('visibilitychange', done);
        wakers.forEach(function (name) { window.removeEventListener(name, done); });
        wakeUp();
      }
      if (milliseconds >= 0) {
        timer = setTimeout(done, milliseconds);
      }
      document.addEventListener('visibilitychange', done);
      wakers.forEach(function (name) { window.addEventListener(name, done); });
    });
  },

  kr_web_message_box: function (caption, text, icon, codes, labels, count, returnCode,
                                escapeCode) {
    var names = UTF8ToString(labels).split('\n');
    var iconText = UTF8ToString(icon);
    var heading = (iconText ? iconText + ': ' : '') + UTF8ToString(caption);
    var body = UTF8ToString(text);
    var buttons = [];
    for (var i = 0; i < count; ++i) {
      buttons.push({code: HEAP32[(codes >> 2) + i], label: names[i]});
    }
    return Asyncify.handleSleep(function (wakeUp) {
      var box = document.createElement('div');
      box.className = 'kr-dialog';
      box.setAttribute('role', 'dialog');
      box.setAttribute('aria-modal', 'true');
      box.tabIndex = -1;
      var panel = document.createElement('div');
      panel.className = 'kr-dialog-panel';
      var title = document.createElement('h2');
      title.textContent = heading;
      var message = document.createElement('p');
      message.textContent = body;
      var row = document.createElement('div');
      row.className = 'kr-dialog-buttons';
      var chosen = false;
      function choose(code) {
        if (chosen) return;
        chosen = true;
        box.remove();
        if (Module['onStage']) Module['onStage']('answered');
        wakeUp(code);
      }
      buttons.forEach(function (b) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = b.label;
        button.dataset.code = String(b.code);
        if (b.code === returnCode) button.className = 'kr-default';
        button.addEventListener('click', function () { choose(b.code); });
        row.appendChild(button);
      });
      // Enter presses the button that has the focus (Tab moves it), the
      // default button while none has it; Escape answers as the box's close.
      box.addEventListener('keydown', function (e) {
        e.stopPropagation();
        var focused = e.target.closest ? e.target.closest('button') : null;
        if (e.key === 'Enter') choose(focused ? Number(focused.dataset.code) : returnCode);
        else if (e.key === 'Escape') choose(escapeCode);
        else return;
        e.preventDefault();
      });
      box.addEventListener('keyup', function (e) { e.stopPropagation(); });
      panel.appendChild(title);
      panel.appendChild(message);
      panel.appendChild(row);
      box.appendChild(panel);
      document.body.appendChild(box);
      if (Module['onStage']) Module['onStage']('asking', UTF8ToString(caption));
      (row.querySelector('.kr-default') || row.firstChild || box).focus();
    });
  },
});
