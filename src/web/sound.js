// Web Audio for WebSound: clips are kept as PCM until the first tap or key lets the page start
// its audio; a play asked before that is silent. A hidden page (another tab, the phone's home
// screen) is silent until it shows again; the game itself stops then too, with the browser's
// animation frames.
mergeInto(LibraryManager.library, {
  $WebAudio: {
    context: null,
    clips: [],
    voices: [],
    Unlock: function () {
      if (!WebAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        WebAudio.context = new Context();
      }
      if (WebAudio.context.state === 'suspended') WebAudio.context.resume();
    },
    Voice: function (index) {
      var ctx = WebAudio.context;
      if (!ctx) return null;
      var v = WebAudio.voices[index];
      if (!v) {
        v = WebAudio.voices[index] = { gain: ctx.createGain(), source: null };
        v.gain.connect(ctx.destination);
      }
      return v;
    },
    Buffer: function (clip) {
      if (!clip.buffer) {
        var frames = clip.frames, channels = clip.channels;
        clip.buffer = WebAudio.context.createBuffer(channels, frames, clip.rate);
        for (var c = 0; c < channels; ++c) {
          var out = clip.buffer.getChannelData(c);
          for (var i = 0; i < frames; ++i) out[i] = clip.pcm[i * channels + c] / 32768;
        }
        clip.pcm = null;
      }
      return clip.buffer;
    },
  },
  $WebAudio__postset: "['pointerdown', 'touchend', 'keydown'].forEach(function (t) {" +
    " window.addEventListener(t, function () { WebAudio.Unlock(); }, true); });" +
    " document.addEventListener('visibilitychange', function () {" +
    " var ctx = WebAudio.context; if (!ctx) return;" +
    " if (document.hidden) ctx.suspend(); else ctx.resume(); });" +
    " Module.escaperoom.StopAudio = function () {" +
    " if (WebAudio.context) WebAudio.context.close(); WebAudio.context = null; };" +
    " Module.escaperoom.AudioState = function () {" +
    " return WebAudio.context ? WebAudio.context.state : 'none'; };",

  web_sound_clip__deps: ['$WebAudio'],
  web_sound_clip: function (samples, frames, channels, rate) {
    var pcm = HEAP16.slice(samples >> 1, (samples >> 1) + frames * channels);
    WebAudio.clips.push({ pcm: pcm, frames: Math.max(1, frames), channels: channels, rate: rate });
    return WebAudio.clips.length - 1;
  },
  web_sound_play__deps: ['$WebAudio', 'web_sound_stop'],
  web_sound_play: function (voice, clip, gain, rate, loop) {
    _web_sound_stop(voice);
    var v = WebAudio.Voice(voice);
    if (!v || WebAudio.context.state !== 'running') return;
    var source = WebAudio.context.createBufferSource();
    source.buffer = WebAudio.Buffer(WebAudio.clips[clip]);
    source.playbackRate.value = rate;
    source.loop = !!loop;
    v.gain.gain.cancelScheduledValues(0);
    v.gain.gain.value = gain;
    source.connect(v.gain);
    source.onended = function () { if (v.source === source) v.source = null; };
    v.source = source;
    source.start();
  },
  web_sound_stop__deps: ['$WebAudio'],
  web_sound_stop: function (voice) {
    var v = WebAudio.voices[voice];
    if (!v || !v.source) return;
    var source = v.source;
    v.source = null;
    source.onended = null;
    source.stop();
  },
  web_sound_fade__deps: ['$WebAudio'],
  web_sound_fade: function (voice, seconds) {
    var v = WebAudio.voices[voice];
    if (!v || !v.source) return;
    var t = WebAudio.context.currentTime;
    v.gain.gain.setValueAtTime(v.gain.gain.value, t);
    v.gain.gain.linearRampToValueAtTime(0, t + seconds);
    v.source.stop(t + seconds);
  },
  web_sound_gain__deps: ['$WebAudio'],
  web_sound_gain: function (voice, gain) {
    var v = WebAudio.voices[voice];
    if (v && v.source) v.gain.gain.value = gain;
  },
  web_sound_playing__deps: ['$WebAudio'],
  web_sound_playing: function (voice) {
    var v = WebAudio.voices[voice];
    return v && v.source ? 1 : 0;
  },
});
