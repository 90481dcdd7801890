// Find in page: reads the page's text nodes, marks matches, steps between them. Runs in the program's
// own script world, so the page's scripts neither see it nor disturb it; the program decides what
// matches (PageText) and hands the spans back here.
//
// A page cannot mislead it either. The page's markup can shadow names of the DOM (an element whose id
// or name is a property's, `<img name="createTreeWalker">`, `<form><input name="parentNode">`), so
// every DOM member used here is read from the prototypes of this world once, before anything of the
// page is touched, and called on the page's objects; the script's own entry point is a property of
// this world's window itself, which an element's id never is. The marks are found through the
// script's own list, never by a selector a page's element could answer, and their style is adopted by
// the document rather than put into its markup.
//
// It asks the page for no layout while it reads: a long page's blocks are laid out only near the
// screen (PageLayout.js), and asking for the place of every text node would lay them all out. Which
// elements break the text into blocks is known from their tags; a hidden element is known from its
// style alone.
(function () {
    'use strict';
    const KEY = 'karvenikFind';
    // Said on the console once the script is in the page: the page's text is all there to read.
    const READY = 'karvenik-find-ready';
    // Said on the console before READY, with the page's text (the breaks, a line feed, the text), when
    // the program asked for it before the page came (a search hit): the program matches while the
    // engine lays the page out, instead of waiting for it to ask.
    const SAYS_TEXT = 'karvenik-find-text';
    const WANTED = 'karvenikFindWanted';
    if (Object.prototype.hasOwnProperty.call(window, KEY)) {
        return;
    }

    // Bound calls, as fast as the page's own: call(object, ...arguments).
    const getter = (proto, name) => Function.prototype.call.bind(Object.getOwnPropertyDescriptor(proto, name).get);
    const setter = (proto, name) => Function.prototype.call.bind(Object.getOwnPropertyDescriptor(proto, name).set);
    const method = (proto, name) => Function.prototype.call.bind(proto[name]);
    const doc = document;
    const body = getter(Document.prototype, 'body');
    const documentElement = getter(Document.prototype, 'documentElement');
    const createElement = method(Document.prototype, 'createElement');
    const createTextNode = method(Document.prototype, 'createTextNode');
    const createFragment = method(Document.prototype, 'createDocumentFragment');
    const adopted = Object.getOwnPropertyDescriptor(Document.prototype, 'adoptedStyleSheets');
    const nodeType = getter(Node.prototype, 'nodeType');
    const parentNode = getter(Node.prototype, 'parentNode');
    const setTextContent = setter(Node.prototype, 'textContent');
    const insertBefore = method(Node.prototype, 'insertBefore');
    const appendChild = method(Node.prototype, 'appendChild');
    const removeChild = method(Node.prototype, 'removeChild');
    const replaceChild = method(Node.prototype, 'replaceChild');
    const localName = getter(Element.prototype, 'localName');
    const namespaceURI = getter(Element.prototype, 'namespaceURI');
    const setAttribute = method(Element.prototype, 'setAttribute');
    const removeAttribute = method(Element.prototype, 'removeAttribute');
    const scrollIntoView = method(Element.prototype, 'scrollIntoView');
    const data = getter(CharacterData.prototype, 'data');
    const firstChild = getter(Node.prototype, 'firstChild');
    const nextSibling = getter(Node.prototype, 'nextSibling');
    const computedStyle = method(window, 'getComputedStyle');
    const propertyValue = method(CSSStyleDeclaration.prototype, 'getPropertyValue');
    const parentElement = getter(Node.prototype, 'parentElement');
    const getAttribute = method(Element.prototype, 'getAttribute');
    const hasAttribute = method(Element.prototype, 'hasAttribute');
    const ELEMENT = Node.ELEMENT_NODE;
    const TEXT = Node.TEXT_NODE;
    const HTML = 'http://www.w3.org/1999/xhtml';

    // The attribute the marks carry (their match's number, read by the program's tests) and one only
    // this page's marks carry, which the style selects: a page's own spans never get that name.
    const MATCH = 'data-karvenik-find';
    const CURRENT = 'data-karvenik-current';
    const OWN = 'data-karvenik-' + Array.from(crypto.getRandomValues(new Uint32Array(2)), n => n.toString(36)).join('');
    const STYLE = `span[${OWN}]{background:#FFFF00 !important;color:#000 !important;outline:none !important}` +
        `span[${OWN}][${CURRENT}]{background:#FF9632 !important}` +
        `@media print{span[${OWN}],span[${OWN}][${CURRENT}]{background:transparent !important;` +
        'color:inherit !important}}';
    // Elements whose text is never shown, and elements that run inside a line; every other element
    // breaks the text into blocks, as the page shows it.
    const SKIPPED = new Set(['script', 'style', 'noscript', 'template', 'head', 'textarea', 'select', 'title']);
    const INLINE = new Set(['a', 'abbr', 'acronym', 'b', 'bdi', 'bdo', 'big', 'cite', 'code', 'data', 'del', 'dfn',
        'em', 'font', 'i', 'img', 'ins', 'kbd', 'label', 'mark', 'nobr', 'q', 'rp', 'rt', 'ruby', 's', 'samp',
        'small', 'span', 'strike', 'strong', 'sub', 'sup', 'time', 'tt', 'u', 'var', 'wbr']);

    let nodes = [];    // text nodes of the last collect(), by segment number
    let replaced = []; // {node, parts}: a text node taken out and the parts standing in its place
    let matches = [];  // spans of each match, by match number
    let current = -1;
    let styled = false;

    function ensureStyle() {
        if (styled) {
            return;
        }
        const sheet = new CSSStyleSheet();
        Reflect.apply(CSSStyleSheet.prototype.replaceSync, sheet, [STYLE]);
        Reflect.apply(adopted.set, doc, [[...Reflect.apply(adopted.get, doc, []), sheet]]);
        styled = true;
    }

    function clear() {
        for (const r of replaced) {
            const first = r.parts[0];
            const parent = first && parentNode(first);
            if (parent) {
                insertBefore(parent, r.node, first);
            }
            for (const part of r.parts) {
                const p = parentNode(part);
                if (p) {
                    removeChild(p, part);
                }
            }
        }
        replaced = [];
        matches = [];
        current = -1;
    }

    // Whether an element is hidden (display: none). Siblings of one tag and class, with no style, id or
    // hidden attribute of their own, are styled alike: one of them is asked for all, which spares a
    // legal code's tens of thousands of paragraphs a style query each.
    let alike = new Map();
    function styledHidden(element) {
        const own = hasAttribute(element, 'style') || hasAttribute(element, 'id') || hasAttribute(element, 'hidden');
        let key = null;
        if (!own) {
            let siblings = alike.get(parentElement(element));
            if (!siblings) {
                siblings = new Map();
                alike.set(parentElement(element), siblings);
            }
            key = localName(element) + ' ' + (getAttribute(element, 'class') || '');
            const known = siblings.get(key);
            if (known !== undefined) {
                return known;
            }
            const none = propertyValue(computedStyle(window, element), 'display') === 'none';
            siblings.set(key, none);
            return none;
        }
        return propertyValue(computedStyle(window, element), 'display') === 'none';
    }

    // On a page none of whose rules says anything of `display`, an element of the page is hidden only by
    // the engine's own rules (the hidden attribute, the elements never shown) or by its own style
    // attribute: known without asking the engine for a style, which on a long page would have it work
    // out the style of every block that is not near the screen (PageLayout.js) before it need.
    const NEVER_SHOWN = new Set(['area', 'base', 'basefont', 'datalist', 'link', 'meta', 'noembed', 'noframes',
        'param', 'rp']);
    const styleSheets = getter(Document.prototype, 'styleSheets');
    const sheetCount = getter(StyleSheetList.prototype, 'length');
    const sheetAt = method(StyleSheetList.prototype, 'item');
    const cssRules = getter(CSSStyleSheet.prototype, 'cssRules');
    const ruleCount = getter(CSSRuleList.prototype, 'length');
    const ruleAt = method(CSSRuleList.prototype, 'item');
    const cssText = getter(CSSRule.prototype, 'cssText');
    const importedSheet = getter(CSSImportRule.prototype, 'styleSheet');
    const SAYS_DISPLAY = /display/i;
    function rulesSayDisplay(rules, depth) {
        const count = ruleCount(rules);
        for (let i = 0; i < count; ++i) {
            const rule = ruleAt(rules, i);
            if (SAYS_DISPLAY.test(cssText(rule))) {
                return true;
            }
            if (rule instanceof CSSImportRule) {
                const imported = importedSheet(rule);
                if (depth > 4 || (imported && rulesSayDisplay(cssRules(imported), depth + 1))) {
                    return true;
                }
            }
        }
        return false;
    }
    function pageSaysDisplay() {
        const list = styleSheets(doc);
        const count = sheetCount(list);
        try {
            for (let i = 0; i < count; ++i) {
                if (rulesSayDisplay(cssRules(sheetAt(list, i)), 0)) {
                    return true;
                }
            }
        } catch (e) {
            return true; // a style sheet that cannot be read might say anything
        }
        return false;
    }
    let byRules = true; // set by collect()
    function hidden(element) {
        if (byRules || namespaceURI(element) !== HTML) {
            return styledHidden(element);
        }
        if (hasAttribute(element, 'hidden')) {
            return true;
        }
        const name = localName(element);
        if (NEVER_SHOWN.has(name)) {
            return true;
        }
        if (name === 'dialog') {
            return !hasAttribute(element, 'open');
        }
        return hasAttribute(element, 'style') && SAYS_DISPLAY.test(getAttribute(element, 'style')) &&
            styledHidden(element);
    }

    function isInline(element) {
        return namespaceURI(element) === HTML ? INLINE.has(localName(element)) : true;
    }

    // The page's text as the reader sees it: its text nodes in order, joined by U+0000 (which the
    // parser never leaves in a text), and for each whether a block edge or a line break lies between it
    // and the one before ("1") or not ("0"). One string each crosses to the program far faster than a
    // list of a hundred thousand.
    function collect() {
        clear();
        nodes = [];
        alike = new Map();
        byRules = pageSaysDisplay();
        const texts = [];
        const breaks = [];
        const root = body(doc) || documentElement(doc);
        if (!root) {
            return {text: '', breaks: ''};
        }
        // Walked by hand, child by child, so that a skipped or hidden element is left with its whole
        // subtree and the end of a block is seen as well as its start.
        let pendingBreak = false;
        let n = firstChild(root);
        while (n) {
            let enter = false;
            const type = nodeType(n);
            if (type === TEXT) {
                breaks.push(pendingBreak ? '1' : '0');
                pendingBreak = false;
                const t = data(n);
                // A text node a script made may hold U+0000: it stands as U+FFFD, so each segment stays one.
                texts.push(t.includes('\0') ? t.replaceAll('\0', '\uFFFD') : t);
                nodes.push(n);
            } else if (type === ELEMENT) {
                const name = localName(n);
                if (name === 'br') {
                    pendingBreak = true;
                } else if (!SKIPPED.has(name) && !hidden(n)) {
                    pendingBreak = pendingBreak || !isInline(n); // the start of a block
                    enter = true;
                }
            }
            const child = enter ? firstChild(n) : null;
            if (child) {
                n = child;
                continue;
            }
            for (;;) {
                const sibling = nextSibling(n);
                if (sibling) {
                    n = sibling;
                    break;
                }
                n = parentNode(n);
                if (!n || n === root) {
                    n = null;
                    break;
                }
                pendingBreak = pendingBreak || !isInline(n); // the end of a block
            }
        }
        alike = new Map();
        return {text: texts.join('\0'), breaks: breaks.join('')};
    }

    function reveal(index) {
        if (current >= 0 && matches[current]) {
            for (const span of matches[current]) {
                removeAttribute(span, CURRENT);
            }
        }
        current = index >= 0 && index < matches.length ? index : -1;
        if (current < 0) {
            return;
        }
        for (const span of matches[current]) {
            setAttribute(span, CURRENT, '');
        }
        const first = matches[current][0];
        if (!first) {
            return; // not marked yet: its marks come with the rest
        }
        scrollIntoView(first, {block: 'center', inline: 'nearest'});
    }

    // flat: segment, from, to, match number, ... in page order. Marks those spans; a segment's spans
    // come in one call. Returns the number of marks made.
    function mark(flat) {
        let marks = 0;
        let i = 0;
        while (i < flat.length) {
            const segment = flat[i];
            const node = nodes[segment];
            const pieces = [];
            while (i < flat.length && flat[i] === segment) {
                pieces.push(flat.slice(i, i + 4));
                i += 4;
            }
            const parent = node && parentNode(node);
            if (!parent) {
                continue;
            }
            const text = data(node);
            const parts = [];
            let at = 0;
            for (const [, from, to, match] of pieces) {
                if (from > at) {
                    parts.push(createTextNode(doc, text.slice(at, from)));
                }
                const span = createElement(doc, 'span');
                setAttribute(span, MATCH, String(match));
                setAttribute(span, OWN, '');
                setTextContent(span, text.slice(from, to));
                parts.push(span);
                if (matches[match]) {
                    matches[match].push(span);
                }
                ++marks;
                at = to;
            }
            if (at < text.length) {
                parts.push(createTextNode(doc, text.slice(at)));
            }
            const fragment = createFragment(doc);
            for (const p of parts) {
                appendChild(fragment, p);
            }
            replaceChild(parent, fragment, node);
            replaced.push({node, parts});
        }
        return marks;
    }

    // Takes the old marks off, marks `flat` (the matches around the one to reveal, so that what the
    // user sees is marked first; mark() does the rest) and reveals match `select`.
    function show(flat, matchCount, select) {
        clear();
        ensureStyle();
        matches = Array.from({length: matchCount}, () => []);
        const marks = mark(flat);
        reveal(select);
        return marks;
    }

    Object.defineProperty(window, KEY, {
        value: Object.freeze({collect, show, mark, reveal, clear}),
        enumerable: false,
        writable: false,
        configurable: false,
    });
    // The program's own mark on this world's window (PageFinder), never a page's element of that id.
    const wanted = Object.getOwnPropertyDescriptor(window, WANTED);
    if (wanted && wanted.value === true) {
        const page = collect();
        Reflect.apply(console.info, console, [SAYS_TEXT + '\n' + page.breaks + '\n' + page.text]);
    }
    Reflect.apply(console.info, console, [READY]);
})();
