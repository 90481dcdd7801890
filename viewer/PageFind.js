// Find in page: reads the page's text nodes, marks matches, steps between them; for the page's outline,
// scrolls a block to the top and says where the selection lies. Runs in the program's own script world,
// so the page's scripts neither see it nor disturb it; the program decides what matches (PageText) and
// what is an article (ArticleOutline) and hands the places back here.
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
    // Said on the console before READY, with the page's text in pieces (send()), when the program asked
    // for it before the page came (a search hit): the program matches while the engine lays the page
    // out, instead of waiting for it to ask.
    const SAYS_TEXT = 'karvenik-find-text';
    const WANTED = 'karvenikFindWanted';
    const LAYOUT = 'karvenikLayout';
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
    const childNodes = getter(Node.prototype, 'childNodes');
    const boundingRect = method(Element.prototype, 'getBoundingClientRect');
    const rectTop = getter(DOMRectReadOnly.prototype, 'top');
    const boundingTop = element => rectTop(boundingRect(element));
    const requestFrame = method(window, 'requestAnimationFrame');
    const animationFrame = callback => requestFrame(window, callback);
    const getSelection = method(Document.prototype, 'getSelection');
    const rangeCount = getter(Selection.prototype, 'rangeCount');
    const isCollapsed = getter(Selection.prototype, 'isCollapsed');
    const getRangeAt = method(Selection.prototype, 'getRangeAt');
    const startContainer = getter(AbstractRange.prototype, 'startContainer');
    const startOffset = getter(AbstractRange.prototype, 'startOffset');
    const endContainer = getter(AbstractRange.prototype, 'endContainer');
    const endOffset = getter(AbstractRange.prototype, 'endOffset');
    const createTreeWalker = method(Document.prototype, 'createTreeWalker');
    const setCurrentNode = setter(TreeWalker.prototype, 'currentNode');
    const nextNode = method(TreeWalker.prototype, 'nextNode');
    const previousNode = method(TreeWalker.prototype, 'previousNode');
    const lastChildOf = method(TreeWalker.prototype, 'lastChild');
    const SHOW_TEXT = NodeFilter.SHOW_TEXT;
    const getAttribute = method(Element.prototype, 'getAttribute');
    const hasAttribute = method(Element.prototype, 'hasAttribute');
    const hasAttributes = method(Element.prototype, 'hasAttributes');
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
    const HEADINGS = new Set(['h1', 'h2', 'h3', 'h4', 'h5', 'h6']);
    // Elements whose own names (a form's fields, a plugin's members) could stand in for the members of
    // the DOM: those are read through the prototypes only.
    const GUARDED = new Set(['form', 'object', 'embed']);
    // A character that is not white space as the program counts it (QChar::isSpace), which differs
    // from the script's own \s in U+0085 and U+FEFF.
    const SHOWN = /[^\t\n\v\f\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]/;
    // Frames in which a block scrolled to the top is put back there should the layout move it.
    const SETTLE_FRAMES = 6;

    let nodes = [];    // text nodes of the last walk(), by segment number
    let breakList = []; // what lies before each, and the level of its heading (walk())
    let levelList = [];
    let walked = false;
    let replaced = []; // {node, parts}: a text node taken out and the parts standing in its place
    let marked = new Map(); // the same, by the node taken out
    let segmentOf = null; // segment of each text node, made when a selection is first asked about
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
        marked = new Map();
        matches = [];
        current = -1;
    }

    // Whether an element is hidden (display: none). Siblings of one tag and class, with no style, id or
    // hidden attribute of their own, are styled alike: one of them is asked for all, which spares a
    // legal code's tens of thousands of paragraphs a style query each.
    let alike = new Map();
    let beforeStyles = null; // set by the long page's layout for a walk before it (PageLayout.js)
    function styledHidden(element, name) {
        if (beforeStyles) {
            beforeStyles();
            beforeStyles = null;
        }
        const own = hasAttributes(element) &&
            (hasAttribute(element, 'style') || hasAttribute(element, 'id') || hasAttribute(element, 'hidden'));
        let key = null;
        if (!own) {
            let siblings = alike.get(parentElement(element));
            if (!siblings) {
                siblings = new Map();
                alike.set(parentElement(element), siblings);
            }
            key = name + ' ' + (getAttribute(element, 'class') || '');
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
    let byRules = true; // set by walk()
    function hidden(element, name, html, safe) {
        if (byRules || !html) {
            return styledHidden(element, name);
        }
        if (!(safe ? element.hasAttributes() : hasAttributes(element))) {
            return NEVER_SHOWN.has(name) || name === 'dialog';
        }
        if (hasAttribute(element, 'hidden')) {
            return true;
        }
        if (NEVER_SHOWN.has(name)) {
            return true;
        }
        if (name === 'dialog') {
            return !hasAttribute(element, 'open');
        }
        return hasAttribute(element, 'style') && SAYS_DISPLAY.test(getAttribute(element, 'style')) &&
            styledHidden(element, name);
    }

    function isInline(element) {
        return namespaceURI(element) === HTML ? INLINE.has(localName(element)) : true;
    }

    // Reads the page's text nodes in order into `nodes`; for each, what lies between it and the one
    // before: nothing ("0"), a block edge ("1") or a line break ("2"), into `breakList`; and the level
    // of the HTML heading it stands in ("1" to "6", "0" for none), into `levelList`. Takes the marks off
    // first, so that the page is read as it came.
    //
    // A long page is a hundred thousand nodes and more, so the members of the nodes are read directly
    // where no name of the page can stand in for them: a text node's and those of an element that has
    // no names of its own for its children (GUARDED has those that do). Only an element's kind is read
    // through the prototypes for every node, since it is what says which node is which.
    function walk() {
        clear();
        nodes = [];
        breakList = [];
        levelList = [];
        segmentOf = null;
        alike = new Map();
        byRules = pageSaysDisplay();
        const root = body(doc) || documentElement(doc);
        if (!root) {
            return;
        }
        // Walked by hand, child by child, so that a skipped or hidden element is left with its whole
        // subtree and the end of a block is seen as well as its start. The elements the walk is in
        // stand on a stack, with whether their end is a block's and whether they are safe to read
        // directly.
        const open = [];
        const openEnds = [];
        const openSafe = [];
        let pendingBreak = '0';
        let heading = null; // the heading element the walk is inside
        let level = '0';
        let n = firstChild(root);
        while (n) {
            let enter = false;
            let safe = true;
            let name = '';
            let html = false;
            const type = nodeType(n);
            if (type === TEXT) {
                breakList.push(pendingBreak);
                levelList.push(level);
                pendingBreak = '0';
                nodes.push(n);
            } else if (type === ELEMENT) {
                // Each member read once: the page's elements are tens of thousands.
                name = localName(n);
                html = namespaceURI(n) === HTML;
                safe = !(html && GUARDED.has(name));
                if (name === 'br') {
                    pendingBreak = pendingBreak === '1' ? '1' : '2';
                } else if (!SKIPPED.has(name) && !hidden(n, name, html, safe)) {
                    if (!html || !INLINE.has(name)) {
                        pendingBreak = '1'; // the start of a block
                    }
                    enter = true;
                }
            }
            const child = !enter ? null : safe ? n.firstChild : firstChild(n);
            if (child) {
                if (!heading && html && HEADINGS.has(name)) {
                    heading = n;
                    level = name.charAt(1);
                }
                open.push(n);
                openEnds.push(html && !INLINE.has(name));
                openSafe.push(safe);
                n = child;
                continue;
            }
            for (;;) {
                const sibling = safe ? n.nextSibling : nextSibling(n);
                if (sibling) {
                    n = sibling;
                    break;
                }
                if (!open.length) {
                    n = null;
                    break;
                }
                n = open.pop();
                safe = openSafe.pop();
                if (n === heading) {
                    heading = null;
                    level = '0';
                }
                if (openEnds.pop()) {
                    pendingBreak = '1'; // the end of a block
                }
            }
        }
        alike = new Map();
        walked = true;
    }

    // A segment's text; a text node a script made may hold U+0000: it stands as U+FFFD, so that each
    // segment stays one when they are joined by U+0000 (which the parser never leaves in a text).
    function segmentText(t) {
        return t.includes('\0') ? t.replaceAll('\0', '\uFFFD') : t;
    }

    // The page's text as the reader sees it (walk()): the segments joined by U+0000, with their breaks
    // and heading levels. One string each crosses to the program far faster than a list of a hundred
    // thousand.
    function collect() {
        walk();
        // A text node's data read directly: no name of the page stands for it.
        return {text: nodes.map(n => segmentText(n.data)).join('\0'), breaks: breakList.join(''),
            levels: levelList.join('')};
    }

    // What the page's outline is read from, in the shape of collect(): the first `budget` characters
    // of each block that is a heading or whose first character (after white space, as the program
    // counts it) is one of `initials`, the program's rule's; the other blocks' segments come empty. A
    // legal code's text crosses to the program only where an article or a heading may begin. The
    // segments are collect()'s, read anew only when they have not been read (the marks stand for
    // their text nodes meanwhile).
    function outline(initials, budget) {
        if (!walked) {
            walk();
        }
        const texts = new Array(nodes.length);
        let left = 0;
        let decided = false;
        let wanted = false;
        for (let i = 0; i < nodes.length; ++i) {
            if (i === 0 || breakList[i] === '1') {
                left = budget;
                decided = false;
                wanted = false;
            }
            let t = '';
            if (left > 0) {
                const d = data(nodes[i]);
                if (!decided) {
                    const at = d.search(SHOWN);
                    if (at >= 0) {
                        decided = true;
                        wanted = levelList[i] !== '0' || initials.includes(d[at]);
                    }
                }
                if (!decided || wanted) {
                    t = segmentText(d.slice(0, left));
                    left -= t.length;
                } else {
                    left = 0;
                }
            }
            texts[i] = t;
        }
        return {text: texts.join('\0'), breaks: breakList.join(''), levels: levelList.join('')};
    }

    // What stands for segment i in the page now: its text node, or the first part of it while it is
    // marked.
    function shownNode(i) {
        const node = nodes[i];
        if (!node) {
            return null;
        }
        const parts = marked.get(node);
        return parts ? parts[0] : node;
    }

    // Scrolls the page so that the block segment i stands in is at the top of the view; false when
    // there is no such segment. On a long page the blocks near the screen are laid out only once they
    // come near it, which may move the block: it is put back at the top in the frames after.
    function top(i) {
        let block = shownNode(i);
        while (block && (nodeType(block) !== ELEMENT || isInline(block))) {
            block = parentNode(block);
        }
        if (!block || nodeType(block) !== ELEMENT) {
            return false;
        }
        // At once, whatever scrolling the page's style asks for.
        const place = {block: 'start', inline: 'nearest', behavior: 'instant'};
        scrollIntoView(block, place);
        let frames = 0;
        const settle = () => {
            if (Math.abs(boundingTop(block)) > 1) {
                scrollIntoView(block, place);
            }
            if (++frames < SETTLE_FRAMES) {
                animationFrame(settle);
            }
        };
        animationFrame(settle);
        return true;
    }

    // The segment a boundary of a selection lies in: its text node's, or, for a boundary between
    // elements, that of the nearest text after it (`forward`) or before it.
    function segmentAt(container, offset, forward) {
        if (!segmentOf) {
            segmentOf = new Map();
            nodes.forEach((node, i) => segmentOf.set(node, i));
        }
        for (const [node, parts] of marked) {
            const i = segmentOf.get(node);
            for (const part of parts) {
                segmentOf.set(part, i);
                const inner = firstChild(part);
                if (inner) {
                    segmentOf.set(inner, i);
                }
            }
        }
        let start = container;
        if (nodeType(container) === ELEMENT) {
            const child = childNodes(container)[forward ? offset : offset - 1];
            start = child || container;
        }
        const walker = createTreeWalker(doc, body(doc) || documentElement(doc), SHOW_TEXT);
        setCurrentNode(walker, start);
        let node = start;
        if (nodeType(start) !== TEXT) {
            // Forward: the first text inside the element or after it; back: the last inside or before.
            node = forward ? nextNode(walker) : (lastChildOf(walker) || previousNode(walker));
        }
        for (let steps = 0; node && steps < 10000; ++steps) {
            const i = segmentOf.get(node);
            if (i !== undefined) {
                return i;
            }
            node = forward ? nextNode(walker) : previousNode(walker);
        }
        return -1;
    }

    // The segments the selection starts and ends in; null when nothing is selected.
    function selection() {
        const chosen = getSelection(doc);
        if (!chosen || rangeCount(chosen) === 0 || isCollapsed(chosen)) {
            return null;
        }
        const range = getRangeAt(chosen, 0);
        return [segmentAt(startContainer(range), startOffset(range), true),
            segmentAt(endContainer(range), endOffset(range), false)];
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
            marked.set(node, parts);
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

    // Segments [from, to) with their breaks and levels, as the page's text is sent unasked: the number
    // of the first, with " end" in the last piece, a line feed, the breaks, a line feed, the levels, a
    // line feed, the text (as collect()'s).
    const PIECE = 10000;
    function send(from, to) {
        const texts = new Array(to - from);
        for (let i = from; i < to; ++i) {
            texts[i - from] = segmentText(nodes[i].data);
        }
        Reflect.apply(console.info, console, [SAYS_TEXT + '\n' + from + (to === nodes.length ? ' end' : '') + '\n' +
            breakList.slice(from, to).join('') + '\n' + levelList.slice(from, to).join('') + '\n' + texts.join('\0')]);
    }

    Object.defineProperty(window, KEY, {
        value: Object.freeze({collect, outline, show, mark, reveal, clear, top, selection}),
        enumerable: false,
        writable: false,
        configurable: false,
    });
    // The program's own mark on this world's window (PageFinder), never a page's element of that id.
    const wanted = Object.getOwnPropertyDescriptor(window, WANTED);
    if (wanted && wanted.value === true) {
        // A long page waits to be laid out until its text has gone to the program: read while the page
        // still shows only what it showed as it arrived, with the styles of the whole page for any
        // element whose style is asked.
        const owned = Object.getOwnPropertyDescriptor(window, LAYOUT);
        const layout = owned && !owned.enumerable && !owned.configurable ? owned.value : null;
        beforeStyles = layout ? layout.arrived : null;
        walk();
        beforeStyles = null;
        // In pieces, which the program takes in while the next is read.
        for (let from = 0; ; from += PIECE) {
            const to = Math.min(nodes.length, from + PIECE);
            send(from, to);
            if (to === nodes.length) {
                break;
            }
        }
        if (layout) {
            layout.layOut();
        }
    }
    Reflect.apply(console.info, console, [READY]);
})();
