// Links of a page to local files lead through the document tree's rule: the engine would refuse to
// follow them from a page of the tree without a word, so each becomes a document address with the
// same path, and the program answers it (the page itself, or its own page saying the file lies
// outside the collection). Runs in the program's own script world.
(function () {
    'use strict';
    for (const link of document.querySelectorAll('a[href], area[href]')) {
        const href = link.getAttribute('href');
        if (!/^\s*file:/i.test(href)) {
            continue;
        }
        try {
            const url = new URL(href.trim());
            link.setAttribute('href', url.host ? 'karvenik://' + url.host + url.pathname : 'karvenik:' + url.pathname);
        } catch (e) {
            link.removeAttribute('href');
        }
    }
})();
