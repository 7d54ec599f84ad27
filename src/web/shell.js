// Runs before the game: mounts the save folder on IndexedDB and reads it, so that the title
// already knows the record; keeps the folder after every save; turns the browser's back gesture
// into the game's back key.
Module.escaperoom = {
  saves: 0,      // copies of the save folder that reached IndexedDB
  saveErrors: 0,
  firstFrame: 0, // performance.now() when the first frame was drawn
  busy: false,
  again: false,
  // One copy at a time; a save during a copy makes one more copy after it. IDBFS writes every
  // changed file of the folder in one IndexedDB transaction, so the stored record is always
  // either the old or the new one.
  Persist: function () {
    var state = Module.escaperoom;
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(false, function (error) {
      state.busy = false;
      if (error) {
        state.saveErrors++;
        console.warn('escaperoom: progress not kept in this browser:', error);
      } else {
        state.saves++;
      }
      if (state.again) {
        state.again = false;
        state.Persist();
      }
    });
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('escaperoom-save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('escaperoom: no saved progress in this browser:', error);
    removeRunDependency('escaperoom-save');
  });
});

// The back gesture: from the player's first tap on, one history entry of our own is kept (the
// browser lets a page add entries that the back gesture stops at only after a user gesture);
// going back from it is the back key, and the entry is put back.
(function () {
  var armed = false;
  function Arm() {
    if (armed) return;
    armed = true;
    history.pushState({ escaperoom: true }, '');
  }
  window.addEventListener('pointerdown', Arm, true);
  window.addEventListener('keydown', Arm, true);
  window.addEventListener('popstate', function () {
    if (!armed) return;
    history.pushState({ escaperoom: true }, '');
    if (Module._web_back) Module._web_back();
  });
})();
