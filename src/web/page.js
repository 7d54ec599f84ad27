// What the game asks of the page: its language, keeping the save folder, the first frame.
mergeInto(LibraryManager.library, {
  // 1 for Japanese: the URL's lang=ja|en decides, else the browser's first language.
  web_language: function () {
    var asked = new URLSearchParams(location.search).get('lang');
    if (asked === 'ja' || asked === 'en') return asked === 'ja' ? 1 : 0;
    var langs = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ''];
    return String(langs[0]).toLowerCase().indexOf('ja') === 0 ? 1 : 0;
  },
  // Copies the save folder to IndexedDB (see shell.js).
  web_persist: function () {
    Module.escaperoom.Persist();
  },
  // The game has stopped (the quit dialog's Yes). A page cannot close its tab, so the canvas
  // gives way to a word saying so.
  web_quit__deps: ['web_language'],
  web_quit: function () {
    if (Module.escaperoom.StopAudio) Module.escaperoom.StopAudio();
    document.getElementById('canvas').style.visibility = 'hidden';
    var status = document.getElementById('status');
    if (status) {
      status.textContent = _web_language() ? 'このタブを閉じて終了してください。'
                                           : 'You can close this tab now.';
    }
  },
  web_first_frame: function () {
    Module.escaperoom.firstFrame = performance.now();
  },
});
