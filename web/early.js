// Taps and keys from the first paint on: until the page's modules run, each is kept in order
// (input.js replays them) and does nothing else: no key types, no keypad tap moves the focus.
(function () {
  var types = ['pointerdown', 'click', 'keydown', 'beforeinput', 'change'];
  var events = [];
  function keep(event) {
    var key = event.target.closest && event.target.closest('.keypad button, .presets button');
    if (event.type === 'pointerdown') {
      if (key) event.preventDefault();
      return;
    }
    if ((event.type === 'keydown' && event.key !== 'Tab') || event.type === 'beforeinput') {
      event.preventDefault();
    }
    if (event.type !== 'keydown' || event.key !== 'Tab') events.push(event);
  }
  types.forEach(function (type) { document.addEventListener(type, keep, true); });
  window.dralvoEarly = {
    events: events,
    stop: function () {
      types.forEach(function (type) { document.removeEventListener(type, keep, true); });
    },
  };
})();
