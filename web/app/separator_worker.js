// The decimal separator of a language, worked out off the page's thread: a phone's first use of
// the browser's number formats loads their data, which would hold the page for a tenth of a
// second or more.
import { separatorOf } from './separator.js';

self.onmessage = (event) => self.postMessage(separatorOf(event.data));
