// Long pages: a legal code is tens of thousands of paragraphs, and the engine would lay the whole page
// out again each time more of it has arrived from the document tree (which it reads in small pieces),
// so that a page of 10 MB took many seconds before it could be scrolled or searched. While the page
// is arriving, only the first children of each element are laid out (the first screen shows at once);
// once it has all arrived, every block is shown, and on a long page the engine lays out and paints only
// the blocks near the screen: a block not yet laid out holds the height of a few lines until it comes
// near the screen. (Not on a page of ordinary length, where the engine's text of a block off the screen,
// read as a whole by innerText, would come empty until it was laid out.) The styles are the program's own (adopted, not in the page's
// markup), so that no page can take them away; every name used is read from the prototypes, which a
// page's markup cannot shadow. Runs in the program's own script world when the document is created.
(function () {
    'use strict';
    const sheet = css => {
        const s = new CSSStyleSheet();
        Reflect.apply(CSSStyleSheet.prototype.replaceSync, s, [css]);
        return s;
    };
    const blocks = 'p, h1, h2, h3, h4, h5, h6, li, dt, dd, blockquote, pre, table, address, figure';
    const nearScreen = sheet(`${blocks}{content-visibility:auto;contain-intrinsic-size:auto 3em}`);
    const arriving = sheet(':nth-child(n+120){display:none !important}');
    const adopted = Object.getOwnPropertyDescriptor(Document.prototype, 'adoptedStyleSheets');
    const sheets = () => Reflect.apply(adopted.get, document, []);
    const setSheets = list => Reflect.apply(adopted.set, document, [list]);
    // Elements, from which a page is long.
    const longPage = 5000;
    const elements = () => Reflect.apply(Object.getOwnPropertyDescriptor(HTMLCollection.prototype, 'length').get,
        Reflect.apply(Document.prototype.getElementsByTagName, document, ['*']), []);
    setSheets([...sheets(), arriving]);
    Reflect.apply(EventTarget.prototype.addEventListener, document, ['DOMContentLoaded', () => {
        const shown = sheets().filter(s => s !== arriving);
        setSheets(elements() > longPage ? [...shown, nearScreen] : shown);
    }, {once: true}]);
})();
