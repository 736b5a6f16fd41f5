// The page's face for faces_alike.py: the built site served on 127.0.0.1 and opened once in
// Debian's Chromium, driven by the actions that arrive on stdin, one JSON object a line:
//   {"op": "act", "action": ["key", "F9"], "text": "..."}   acts (text: a paste's text),
//                                                            answers with the state after it
//   {"op": "state"}       answers with the state
//   {"op": "reset"}       brings the page to the state every sequence starts from
//   {"op": "reload"}      a fresh page, then the reset
// Each answer is one JSON line: {"state": {...}} or {"error": "..."}.
import { createInterface } from 'node:readline';
import { session } from '../web/harness.mjs';

const SENTINEL = '\u2400'; // what the clipboard holds when a sequence starts

const KEY_NAMES = {
  comma: 'Comma', period: 'Period', BackSpace: 'Backspace',
  Escape: 'Escape', Return: 'Enter', Home: 'Home', space: 'Space', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Tab: 'Tab',
};

// A key as puppeteer names it, with its modifiers.
function keyOf(name) {
  if (name === 'shift+Tab') return { key: 'Tab', shift: true };
  if (name.startsWith('ctrl+')) return { key: `Key${name.slice(5).toUpperCase()}`, ctrl: true };
  if (/^[0-9]$/.test(name)) return { key: `Digit${name}` };
  if (/^F[0-9]+$/.test(name)) return { key: name };
  return { key: KEY_NAMES[name] };
}

const CLICK_TARGETS = {
  ',': '#btnp',
  LICZ: '#btnstart',
  'Ciśnienie': '#opcja label:nth-child(1) span',
  'Wydajność': '#opcja label:nth-child(2) span',
  legend: '[data-preset="0"]',
  entry: '#data',
  result: '#info',
};
const listId = (which) => (which === 'from' ? '#cmb_jfrom' : '#cmb_jto');

const s = session();
let page = null;

// The pad's keys as they come with NumLock on, as on the desktop (puppeteer's own pad keys are
// those of NumLock off: Numpad1 is End).
async function pressPad(name) {
  const decimal = name === 'KPdecimal';
  const text = decimal ? '.' : name[2];
  const event = {
    key: text,
    code: decimal ? 'NumpadDecimal' : `Numpad${text}`,
    windowsVirtualKeyCode: decimal ? 110 : 96 + Number(text),
    location: 3,
  };
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text, unmodifiedText: text, ...event });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
  await cdp.detach();
}

async function press(name) {
  if (name.startsWith('KP')) return pressPad(name);
  const { key, shift, ctrl } = keyOf(name);
  if (shift) await page.keyboard.down('Shift');
  if (ctrl) await page.keyboard.down('Control');
  await page.keyboard.press(key);
  if (ctrl) await page.keyboard.up('Control');
  if (shift) await page.keyboard.up('Shift');
}

// A row chosen with the mouse: a click opens the list's picker, which Chromium draws outside
// the page where no synthetic mouse reaches, so the row is chosen as a click in the picker
// chooses it (the list's value, its input and change events); Escape then closes the picker,
// which keeps the row and reaches no handler of the page.
async function chooseByMouse(which, row) {
  const id = listId(which);
  if (!(await clickMain(id)) || !(await isOpen(id))) return; // the click opened nothing (an error box is open)
  const count = await page.$eval(id, (list) => list.options.length - 1);
  await page.select(id, String(row % count));
  await page.keyboard.press('Escape');
}

const isOpen = (id) => page.$eval(id, (list) => {
  try {
    return list.matches(':open');
  } catch {
    return false;
  }
});

const helpOpen = () => page.$eval('#pomocform', (dialog) => dialog.open);
const errorOpen = () => page.$eval('#error', (dialog) => dialog.open);

// A click on the main window, made only while the error box is closed, as on the desktop: the
// box may cover the point (its OK button would take the click there).
async function clickMain(selector) {
  if (await errorOpen()) return false;
  await page.click(selector);
  return true;
}

// A click on the help dialog's free area: a point of the dialog where nothing but the dialog,
// its title bar, its body or a list is hit (what the page closes on), nearest its top right.
async function clickHelpFreeArea() {
  const point = await page.$eval('#pomocform', (dialog) => {
    const free = 'dialog, .help-bar, .help-body, ul';
    const box = dialog.getBoundingClientRect();
    for (let y = Math.ceil(box.top) + 2; y < box.bottom - 2; y += 3) {
      for (let x = Math.floor(box.right) - 3; x > box.left + 2; x -= 3) {
        const hit = document.elementFromPoint(x, y);
        if (hit && dialog.contains(hit) && hit.matches(free)) return { x, y };
      }
    }
    return null;
  });
  if (point) await page.mouse.click(point.x, point.y);
}

// Actions that click the main window: none is made while the help is open (see actions.py).
const CLICKS_MAIN = ['click', 'focus', 'row', 'paste', 'help'];

async function act(action, text) {
  const [kind, what, row, how] = action;
  if (CLICKS_MAIN.includes(kind) && (await helpOpen())) return;
  switch (kind) {
    case 'help':
      await clickMain('#ToolButton3');
      break;
    case 'helpclick':
      if (await helpOpen()) await clickHelpFreeArea();
      break;
    case 'key':
      await press(what);
      break;
    case 'click':
      await clickMain(/^[0-9]$/.test(what) ? `[data-digit="${what}"]` : CLICK_TARGETS[what]);
      break;
    case 'focus':
      if (!(await errorOpen())) await page.focus(listId(what));
      break;
    case 'row':
      if (how === 'mouse') {
        await chooseByMouse(what, row);
      } else {
        if (!(await errorOpen())) await page.focus(listId(what));
        for (let i = 0; i <= row; i += 1) await page.keyboard.press('ArrowDown');
      }
      break;
    case 'paste':
      await page.evaluate((t) => navigator.clipboard.writeText(t), text);
      await clickMain('#data');
      await page.keyboard.press('End');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyV');
      await page.keyboard.up('Control');
      break;
    case 'type':
      await page.keyboard.type(what);
      break;
    default:
      throw new Error(`unknown action ${JSON.stringify(action)}`);
  }
}

const readState = () =>
  page.evaluate(async () => {
    const $ = (id) => document.getElementById(id);
    const open = (list) => {
      try {
        return list.matches(':open');
      } catch {
        return false;
      }
    };
    const list = (id) => {
      const l = $(id);
      return {
        row: l.selectedIndex - 1,
        shown: l.options[l.selectedIndex]?.text ?? '',
        rows: [...l.options].slice(1).map((o) => o.text),
        open: open(l),
      };
    };
    const box = $('error');
    let clipboard;
    try {
      clipboard = await navigator.clipboard.readText();
    } catch {
      // Only a focused document reads the clipboard (Shift+Tab leaves the page from its first
      // control): the last text written to it serves then.
      clipboard = window.lastClipboardText ?? null;
    }
    const e = document.activeElement;
    return {
      entry: $('data').value,
      line: $('info').textContent,
      clipboard,
      error: box.open ? $('error-text').textContent : null,
      mode: [...document.querySelectorAll('input[name="opcja"]')].findIndex((r) => r.checked),
      from: list('cmb_jfrom'),
      to: list('cmb_jto'),
      help: $('pomocform').open,
      // The page's controls take no input while a modal dialog is open; of the two dialogs
      // the desktop disables its main window for the help alone.
      enabled: !$('pomocform').open,
      onHelpLink: e?.matches?.('#pomocform a') ?? false,
      focus: e && e !== document.body
        ? e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent.trim()
        : '',
    };
  });

// The state once it stops changing (the clipboard is written after the compute returns).
async function settled() {
  let before = JSON.stringify(await readState());
  for (let i = 0; i < 20; i += 1) {
    await new Promise((r) => setTimeout(r, 40));
    const now = await readState();
    const text = JSON.stringify(now);
    if (text === before) return now;
    before = text;
  }
  return JSON.parse(before);
}

async function reset() {
  // Closes what is open, then: pressure with both lists refilled, an empty entry, the prompt
  // for a value in the display, the focus on the pressure item and the sentinel on the
  // clipboard.
  for (let i = 0; i < 3; i += 1) {
    const state = await readState();
    if (state.error === null && !state.help && !state.from.open && !state.to.open) break;
    await page.keyboard.press('Escape');
  }
  await page.click(CLICK_TARGETS['Ciśnienie']);
  for (const key of ['Escape', 'F12', 'F11', 'Enter']) await page.keyboard.press(key);
  await page.evaluate((t) => navigator.clipboard.writeText(t), SENTINEL);
  return settled();
}

async function reload() {
  if (page) await page.closeAll();
  page = await s.page();
  // Remembers each text that reached the clipboard.
  await page.evaluate(() => {
    const write = navigator.clipboard.writeText.bind(navigator.clipboard);
    navigator.clipboard.writeText = async (text) => {
      await write(text);
      window.lastClipboardText = text;
    };
  });
  return reset();
}

async function handle(request) {
  switch (request.op) {
    case 'act':
      await act(request.action, request.text);
      return settled();
    case 'state':
      return settled();
    case 'reset':
      return reset();
    case 'reload':
      return reload();
    default:
      throw new Error(`unknown request ${request.op}`);
  }
}

await s.open();
await reload();
process.stdout.write(`${JSON.stringify({ ready: true })}\n`);
const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  if (!line.trim()) continue;
  let answer;
  try {
    answer = { state: await handle(JSON.parse(line)) };
  } catch (e) {
    answer = { error: String(e?.stack ?? e) };
  }
  process.stdout.write(`${JSON.stringify(answer)}\n`);
}
await s.shut();
