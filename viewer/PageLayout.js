// Long pages: a legal code is tens of thousands of paragraphs, and the engine would lay the whole page
// out again each time more of it has arrived from the document tree (which it reads in small pieces),
// so that a page of 10 MB took many seconds before it could be scrolled or searched. While the page
// is arriving, only the first children of each element are laid out (the first screen shows at once).
// Once it has all arrived, every block is shown, and on a long page the engine lays out and paints only
// what is near the screen: what is not yet laid out holds an estimated height until it comes near.
// (Not on a page of ordinary length, where the engine's text of a block off the screen, read as a whole
// by innerText, would come empty until it was laid out.)
//
// The engine keeps the blocks it skips in a list that it goes through at every frame, which costs a
// frame a quarter of a second at 60,000 blocks: so the long runs of blocks of a long page are put into
// chunks of the program's own, a few hundred blocks each, and the engine skips chunks. A chunk keeps its
// blocks' margins inside it, so a chunk's own margins give back what two blocks' margins would have
// collapsed into between chunks. A page whose style could read the difference (a rule that counts
// siblings or children, floats, counters, flexible or grid boxes) keeps its blocks as they are, each
// skipped on its own.
//
// The styles are the program's own (adopted, not in the page's markup), so that no page can take them
// away, and a chunk carries an attribute of a name made for this page, which no page's style can name;
// every name used is read from the prototypes, which a page's markup cannot shadow. Runs in the
// program's own script world when the document is created.
(function () {
    'use strict';
    const method = (proto, name) => Function.prototype.call.bind(proto[name]);
    const getter = (proto, name) => Function.prototype.call.bind(Object.getOwnPropertyDescriptor(proto, name).get);
    const sheet = css => {
        const s = new CSSStyleSheet();
        Reflect.apply(CSSStyleSheet.prototype.replaceSync, s, [css]);
        return s;
    };
    const doc = document;
    // What the find script reads before the page is laid out, and the program's mark that it will
    // (PageFinder): properties of this world's window of the program's own, never a page's element.
    const KEY = 'karvenikLayout';
    const WANTED = 'karvenikFindWanted';
    const blocks = 'p, h1, h2, h3, h4, h5, h6, li, dt, dd, blockquote, pre, table, address, figure';
    const nearScreen = sheet(`${blocks}{content-visibility:auto;contain-intrinsic-size:auto 3em}`);
    const ownName = () => 'data-karvenik-' + Array.from(crypto.getRandomValues(new Uint32Array(2)), n => n.toString(36)).join('');
    const arriving = sheet(':nth-child(n+120){display:none !important}');
    const CHUNK = ownName();
    const chunks = sheet(`div[${CHUNK}]{content-visibility:auto;display:block}`);
    const adopted = Object.getOwnPropertyDescriptor(Document.prototype, 'adoptedStyleSheets');
    const sheets = () => Reflect.apply(adopted.get, doc, []);
    const setSheets = list => Reflect.apply(adopted.set, doc, [list]);
    const body = getter(Document.prototype, 'body');
    const createElement = method(Document.prototype, 'createElement');
    const getElementsByTagName = method(Document.prototype, 'getElementsByTagName');
    const collectionItem = method(HTMLCollection.prototype, 'item');
    const styleSheets = getter(Document.prototype, 'styleSheets');
    const sheetListLength = getter(StyleSheetList.prototype, 'length');
    const sheetAt = method(StyleSheetList.prototype, 'item');
    const cssRules = getter(CSSStyleSheet.prototype, 'cssRules');
    const ruleListLength = getter(CSSRuleList.prototype, 'length');
    const ruleAt = method(CSSRuleList.prototype, 'item');
    const cssText = getter(CSSRule.prototype, 'cssText');
    const firstChild = getter(Node.prototype, 'firstChild');
    const nextSibling = getter(Node.prototype, 'nextSibling');
    const nodeType = getter(Node.prototype, 'nodeType');
    const insertBefore = method(Node.prototype, 'insertBefore');
    const data = getter(CharacterData.prototype, 'data');
    const localName = getter(Element.prototype, 'localName');
    const namespaceURI = getter(Element.prototype, 'namespaceURI');
    const children = getter(Element.prototype, 'children');
    const getAttribute = method(Element.prototype, 'getAttribute');
    const setAttribute = method(Element.prototype, 'setAttribute');
    const append = method(Element.prototype, 'append');
    const textContent = getter(Node.prototype, 'textContent');
    const style = getter(HTMLElement.prototype, 'style');
    const setProperty = method(CSSStyleDeclaration.prototype, 'setProperty');
    const propertyValue = method(CSSStyleDeclaration.prototype, 'getPropertyValue');
    const computedStyle = method(window, 'getComputedStyle');
    const setTimer = method(window, 'setTimeout');
    const ELEMENT = Node.ELEMENT_NODE;
    const TEXT = Node.TEXT_NODE;
    const COMMENT = Node.COMMENT_NODE;
    const HTML = 'http://www.w3.org/1999/xhtml';

    // Elements, from which a page is long. Whether a list holds more than `count` is asked of the item
    // after them: the engine counts a long list by walking it whole, which at a long page's hundred
    // thousand nodes takes a twentieth of a second each time.
    const longPage = 5000;
    const holdsMore = (list, count) => collectionItem(list, count) !== null;
    const isLong = () => holdsMore(getElementsByTagName(doc, '*'), longPage);
    // Blocks in a chunk, and the fewest children of an element whose blocks are put into chunks.
    const chunkBlocks = 200;
    const manyChildren = 2 * chunkBlocks;
    // Elements that hold a page's blocks one after another, and the blocks that go into a chunk.
    const HOLDERS = new Set(['body', 'div', 'section', 'article', 'main', 'center']);
    const CHUNKED = new Set(['p', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'div', 'table', 'ul', 'ol', 'dl',
        'blockquote', 'pre', 'hr', 'address', 'figure', 'section', 'article', 'center']);
    // What a page's style may say that a chunk would change: rules that select by siblings or children,
    // floats and positioned boxes, counters, boxes that lay their children out otherwise than in a column.
    const READS_CHUNKS = /[>+~]|:(first|last|nth|only)-|-of-type|:empty|:has|float|clear|position\s*:\s*(absolute|fixed|sticky)|counter|display\s*:\s*(inline-)?(flex|grid|table)|columns?\s*:|column-count/i;

    function rulesRead(rules, depth) {
        const count = ruleListLength(rules);
        for (let i = 0; i < count; ++i) {
            const rule = ruleAt(rules, i);
            if (READS_CHUNKS.test(cssText(rule))) {
                return true;
            }
            if (rule instanceof CSSImportRule && depth < 4) {
                const imported = Object.getOwnPropertyDescriptor(CSSImportRule.prototype, 'styleSheet').get.call(rule);
                if (imported && rulesRead(cssRules(imported), depth + 1)) {
                    return true;
                }
            }
        }
        return false;
    }

    function styleReadsChunks() {
        const list = styleSheets(doc);
        const count = sheetListLength(list);
        for (let i = 0; i < count; ++i) {
            let rules;
            try {
                rules = cssRules(sheetAt(list, i));
            } catch (e) {
                return true; // a style sheet that cannot be read might say anything
            }
            if (rulesRead(rules, 0)) {
                return true;
            }
        }
        return false;
    }

    const isHtml = element => namespaceURI(element) === HTML;
    // An element's own style attribute that a chunk would change, as the page's rules above.
    const ownStyleReads = element => {
        const own = getAttribute(element, 'style');
        return own !== null && READS_CHUNKS.test(own);
    };
    const chunkable = (node, type) => {
        if (type === TEXT) {
            return data(node).trim() === '';
        }
        if (type === COMMENT) {
            return true;
        }
        return type === ELEMENT && isHtml(node) && CHUNKED.has(localName(node)) && !ownStyleReads(node);
    };
    // An element's margins. While the page arrives, what lies beyond the first screen is not shown,
    // and the engine works out a style of such an element by counting its siblings, which at a long
    // page's tens of thousands takes most of a millisecond: so the margins of elements alike (one tag,
    // the same attributes but an id, which the rules above never select by its siblings) are asked of
    // the first of them, which the first screen shows.
    let alikeMargins = new Map();
    const alikeKey = element => {
        const names = Reflect.apply(Element.prototype.getAttributeNames, element, []);
        let key = localName(element);
        for (const name of names.sort()) {
            if (name !== 'id') {
                key += ' ' + name + '=' + getAttribute(element, name);
            }
        }
        return key;
    };
    const ownMargins = element => {
        const computed = computedStyle(window, element);
        const px = side => {
            const value = propertyValue(computed, 'margin-' + side);
            return value.endsWith('px') ? parseFloat(value) || 0 : 0;
        };
        return {top: px('top'), bottom: px('bottom')};
    };
    const learnMargins = element => {
        const key = alikeKey(element);
        if (!alikeMargins.has(key)) {
            alikeMargins.set(key, ownMargins(element));
        }
    };
    const margin = (element, side) => {
        const key = alikeKey(element);
        let known = alikeMargins.get(key);
        if (!known) {
            known = ownMargins(element);
            alikeMargins.set(key, known);
        }
        return known[side];
    };
    // Two adjoining margins as they collapse into one.
    const collapsed = (a, b) => Math.max(a, b, 0) + Math.min(a, b, 0);

    // Plans the chunks of `nodes` (a run of chunkable nodes, elements first and last, between the
    // elements `before` and `after`): their nodes, and the margins that give back what the blocks' margins collapsed into.
    // Every margin is read before any node moves, since each read after a move would have the engine
    // work out the whole page's style again.
    function planRun(holder, nodes, before, after, plans) {
        let previous = before; // the element before the chunk: its bottom margin meets the chunk's first
        let start = 0;
        while (start < nodes.length) {
            let end = start;
            let count = 0;
            while (end < nodes.length && count < chunkBlocks) {
                if (nodeType(nodes[end]) === ELEMENT) {
                    ++count;
                }
                ++end;
            }
            // The chunk ends with an element: what follows belongs to the next one.
            while (end > start && nodeType(nodes[end - 1]) !== ELEMENT) {
                --end;
            }
            const part = nodes.slice(start, end);
            const first = part[0];
            const last = part[part.length - 1];
            const plan = {holder, part, blocks: count, top: 0, bottom: 0};
            if (previous) {
                const a = margin(previous, 'bottom');
                const b = margin(first, 'top');
                plan.top = collapsed(a, b) - a - b;
            }
            const next = after;
            if (next && end >= nodes.length) {
                const a = margin(last, 'bottom');
                const b = margin(next, 'top');
                plan.bottom = collapsed(a, b) - a - b;
            }
            plans.push(plan);
            previous = last;
            start = end;
            while (start < nodes.length && nodeType(nodes[start]) !== ELEMENT) {
                ++start;
            }
        }
    }

    const SAMPLE = 8;
    function makeChunk(plan) {
        const chunk = createElement(doc, 'div');
        setAttribute(chunk, CHUNK, '');
        const own = style(chunk);
        setProperty(own, 'margin-top', `${plan.top}px`);
        setProperty(own, 'margin-bottom', `${plan.bottom}px`);
        insertBefore(plan.holder, chunk, plan.part[0]);
        Reflect.apply(append, null, [chunk, ...plan.part]);
        // Until it comes near the screen, a chunk is as high as its text would be in lines of some
        // eighty characters with a line's space between blocks. The text is that of every eighth of its
        // blocks, times eight: reading it all would have the engine join the whole page's text.
        let sampled = 0;
        let blocksSampled = 0;
        for (let i = 0, element = 0; i < plan.part.length; ++i) {
            if (nodeType(plan.part[i]) === ELEMENT && element++ % SAMPLE === 0) {
                sampled += textContent(plan.part[i]).length;
                ++blocksSampled;
            }
        }
        const lines = plan.blocks * 2 + (blocksSampled ? sampled * plan.blocks / blocksSampled : 0) / 80;
        setProperty(own, 'contain-intrinsic-size', `auto ${Math.round(lines * 1.3)}em`);
    }

    // Puts the long runs of blocks of `holder` into chunks; the first and last of its elements stay
    // outside, so that their margins still meet the holder's own.
    function planHolder(holder, plans) {
        // One pass over the children, sibling by sibling (a list of them would be counted whole first),
        // each one's kind read once: a long page's holder has a hundred thousand.
        const nodes = [];
        const isElement = [];
        const canChunk = [];
        for (let n = firstChild(holder); n; n = nextSibling(n)) {
            const type = nodeType(n);
            nodes.push(n);
            isElement.push(type === ELEMENT);
            canChunk.push(chunkable(n, type));
        }
        // The element at `i` or the first after it.
        const elementFrom = i => {
            while (i < nodes.length && !isElement[i]) {
                ++i;
            }
            return nodes[i];
        };
        const firstElement = isElement.indexOf(true);
        const lastElement = isElement.lastIndexOf(true);
        let run = [];
        let blocksInRun = 0;
        let runBefore = null;
        let element = nodes[firstElement];
        // Plans the run that ends before node `at`.
        const flush = at => {
            while (run.length && nodeType(run[run.length - 1]) !== ELEMENT) {
                run.pop();
            }
            if (blocksInRun >= manyChildren) {
                planRun(holder, run, runBefore, elementFrom(at), plans);
            }
            run = [];
            blocksInRun = 0;
        };
        // The first screen's elements, whose style the engine has: the margins of their like.
        for (let i = 0, shown = 0; i < nodes.length && shown < 100; ++i) {
            if (isElement[i]) {
                learnMargins(nodes[i]);
                ++shown;
            }
        }
        for (let i = firstElement + 1; i < lastElement; ++i) {
            const node = nodes[i];
            if (!canChunk[i]) {
                flush(i);
            } else if (isElement[i]) {
                if (!run.length) {
                    runBefore = element;
                }
                ++blocksInRun;
                run.push(node);
            } else if (run.length) {
                run.push(node);
            }
            if (isElement[i]) {
                element = node;
            }
        }
        flush(Math.max(lastElement, 0));
    }

    // The holders of many blocks: the body and, a few levels down, the elements a page's sections are
    // written in (a word processor's page puts them all in one).
    function holders() {
        const found = [];
        const visit = (element, depth) => {
            if (!isHtml(element) || !HOLDERS.has(localName(element)) || ownStyleReads(element)) {
                return;
            }
            const kids = children(element);
            if (holdsMore(kids, manyChildren - 1)) {
                found.push(element);
            }
            if (depth < 3) {
                for (let i = 0; i < manyChildren; ++i) {
                    const kid = collectionItem(kids, i);
                    if (!kid) {
                        break;
                    }
                    visit(kid, depth + 1);
                }
            }
        };
        const root = body(doc);
        if (root) {
            visit(root, 0);
        }
        return found;
    }

    // Shows the whole page: on a long page, in chunks that the engine skips off the screen. Once.
    let laidOut = false;
    function layOut() {
        if (laidOut) {
            return;
        }
        laidOut = true;
        const shown = sheets().filter(s => s !== arriving);
        if (!isLong()) {
            setSheets(shown);
            return;
        }
        const plans = [];
        for (const holder of styleReadsChunks() ? [] : holders()) {
            planHolder(holder, plans);
        }
        for (const plan of plans) {
            makeChunk(plan);
        }
        setSheets([...shown, plans.length ? chunks : nearScreen]);
    }
    // The styles of the whole page, for a script that asks for an element's style before the page is
    // laid out: with the sheet of the page's arrival no more, and the engine yet to draw a frame.
    function arrived() {
        arriving.disabled = true;
    }

    setSheets([...sheets(), arriving]);
    Reflect.apply(EventTarget.prototype.addEventListener, doc, ['DOMContentLoaded', () => {
        // When the program has asked for a long page's text as soon as it comes (PageFind.js), the
        // find script reads it first and then has the page laid out, so that the program finds in the
        // text while the page is put in chunks; should the find script not come, the page is laid out
        // in the next task all the same.
        const wanted = Object.getOwnPropertyDescriptor(window, WANTED);
        if (wanted && wanted.value === true && isLong()) {
            Object.defineProperty(window, KEY, {
                value: Object.freeze({layOut, arrived}),
                enumerable: false,
                writable: false,
                configurable: false,
            });
            setTimer(window, layOut, 0);
            return;
        }
        layOut();
    }, {once: true}]);
})();
