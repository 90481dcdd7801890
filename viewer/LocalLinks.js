// Links of a page to local files lead through the document tree's rule: the engine would refuse to
// follow them from a page of the tree without a word, so each becomes a document address with the
// same path, and the program answers it (the page itself, or its own page saying the file lies
// outside the collection). Runs in the program's own script world; every DOM member it uses is read
// from the prototypes, which a page's markup (an element named "querySelectorAll") cannot shadow.
(function () {
    'use strict';
    const call = (proto, name) => Function.prototype.call.bind(proto[name]);
    const querySelectorAll = call(Document.prototype, 'querySelectorAll');
    const getAttribute = call(Element.prototype, 'getAttribute');
    const setAttribute = call(Element.prototype, 'setAttribute');
    const removeAttribute = call(Element.prototype, 'removeAttribute');
    for (const link of querySelectorAll(document, 'a[href], area[href]')) {
        const href = getAttribute(link, 'href');
        if (!/^\s*file:/i.test(href)) {
            continue;
        }
        try {
            const url = new URL(href.trim());
            setAttribute(link, 'href', url.host ? 'karvenik://' + url.host + url.pathname : 'karvenik:' + url.pathname);
        } catch (e) {
            removeAttribute(link, 'href');
        }
    }
})();
