// Find in page: reads the page's text nodes, marks matches, steps between them. Runs in the program's
// own script world, so the page's scripts neither see it nor disturb it; the program decides what
// matches (PageText) and hands the spans back here.
(function () {
    'use strict';
    if (window.karvenikFind) {
        return;
    }
    const MATCH = 'data-karvenik-find';
    const CURRENT = 'data-karvenik-current';
    const SKIPPED = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'HEAD', 'TEXTAREA', 'SELECT']);
    const STYLE = `span[${MATCH}]{background:#FFFF00 !important;color:#000 !important}` +
        `span[${MATCH}][${CURRENT}]{background:#FF9632 !important}` +
        `@media print{span[${MATCH}],span[${MATCH}][${CURRENT}]{background:transparent !important;` +
        'color:inherit !important}}';

    let nodes = [];    // text nodes of the last collect(), by segment number
    let replaced = []; // {node, parts}: a text node taken out and the parts standing in its place
    let matches = [];  // spans of each match, by match number
    let current = -1;

    function isBlock(element, cache) {
        if (!cache.has(element)) {
            const display = getComputedStyle(element).display;
            cache.set(element, !(display.startsWith('inline') || display === 'contents' || display === 'ruby'));
        }
        return cache.get(element);
    }

    function blockOf(element, cache) {
        let e = element;
        while (e && e !== document.documentElement && !isBlock(e, cache)) {
            e = e.parentElement;
        }
        return e;
    }

    function shown(element, cache) {
        if (!cache.has(element)) {
            cache.set(element, element.getClientRects().length > 0);
        }
        return cache.get(element);
    }

    function ensureStyle() {
        if (document.getElementById('karvenik-find-style')) {
            return;
        }
        const style = document.createElement('style');
        style.id = 'karvenik-find-style';
        style.textContent = STYLE;
        (document.head || document.documentElement).appendChild(style);
    }

    function clear() {
        for (const r of replaced) {
            const first = r.parts[0];
            if (first && first.parentNode) {
                first.parentNode.insertBefore(r.node, first);
            }
            for (const part of r.parts) {
                part.remove();
            }
        }
        replaced = [];
        matches = [];
        current = -1;
    }

    function collect() {
        clear();
        nodes = [];
        const texts = [];
        const breaks = [];
        const root = document.body || document.documentElement;
        if (!root) {
            return {texts, breaks};
        }
        const blocks = new Map();
        const visible = new Map();
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
            acceptNode(n) {
                return n.nodeType === Node.ELEMENT_NODE && SKIPPED.has(n.tagName) ? NodeFilter.FILTER_REJECT
                                                                                    : NodeFilter.FILTER_ACCEPT;
            },
        });
        let lastBlock = null;
        let lineBreak = false;
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
            if (n.nodeType === Node.ELEMENT_NODE) {
                if (n.tagName === 'BR') {
                    lineBreak = true;
                }
                continue;
            }
            const parent = n.parentElement;
            if (!parent || !shown(parent, visible)) {
                continue;
            }
            const block = blockOf(parent, blocks);
            breaks.push(lineBreak || (lastBlock !== null && block !== lastBlock));
            texts.push(n.data);
            nodes.push(n);
            lastBlock = block;
            lineBreak = false;
        }
        return {texts, breaks};
    }

    function reveal(index) {
        if (current >= 0 && matches[current]) {
            for (const span of matches[current]) {
                span.removeAttribute(CURRENT);
            }
        }
        current = index >= 0 && index < matches.length ? index : -1;
        if (current < 0) {
            return;
        }
        for (const span of matches[current]) {
            span.setAttribute(CURRENT, '');
        }
        matches[current][0].scrollIntoView({block: 'center', inline: 'nearest'});
    }

    // flat: segment, from, to, match number, ... in page order; marks them and reveals `select`.
    function show(flat, matchCount, select) {
        clear();
        ensureStyle();
        matches = Array.from({length: matchCount}, () => []);
        let i = 0;
        while (i < flat.length) {
            const segment = flat[i];
            const node = nodes[segment];
            const pieces = [];
            while (i < flat.length && flat[i] === segment) {
                pieces.push(flat.slice(i, i + 4));
                i += 4;
            }
            if (!node || !node.parentNode) {
                continue;
            }
            const text = node.data;
            const parts = [];
            let at = 0;
            for (const [, from, to, match] of pieces) {
                if (from > at) {
                    parts.push(document.createTextNode(text.slice(at, from)));
                }
                const span = document.createElement('span');
                span.setAttribute(MATCH, String(match));
                span.textContent = text.slice(from, to);
                parts.push(span);
                matches[match].push(span);
                at = to;
            }
            if (at < text.length) {
                parts.push(document.createTextNode(text.slice(at)));
            }
            const fragment = document.createDocumentFragment();
            parts.forEach(p => fragment.appendChild(p));
            node.parentNode.replaceChild(fragment, node);
            replaced.push({node, parts});
        }
        reveal(select);
        return document.querySelectorAll(`span[${MATCH}]`).length;
    }

    window.karvenikFind = {collect, show, reveal, clear};
})();
