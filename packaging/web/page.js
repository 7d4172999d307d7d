'use strict';
// Loads the quiz into the page: downloads the program with a progress bar, starts it on
// the page's screen area, and says in Russian what went wrong, or that the test is over
// when the program ends. A file of its own, with no inline script, so that the page runs
// under a strict Content-Security-Policy.
(function () {
    const byId = id => document.getElementById(id);

    // Shows the notice with this id over the screen area, or none.
    function showNotice(id) {
        for (const notice of document.querySelectorAll('.notice'))
            notice.hidden = notice.id !== id;
    }

    function fail(reason) {
        byId('failed-reason').textContent = reason;
        showNotice('failed');
    }

    // The file's bytes, reporting the share downloaded. The server may send it compressed:
    // the share counts the bytes as they arrive unpacked, towards the size the build wrote
    // into the page.
    async function download(url, size, onProgress) {
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(`${url}: ${response.status} ${response.statusText}`);
        if (!response.body || !size)
            return response.arrayBuffer();
        const reader = response.body.getReader();
        const chunks = [];
        let received = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            chunks.push(value);
            received += value.length;
            onProgress(Math.min(received / size, 1));
        }
        const bytes = new Uint8Array(received);
        let offset = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, offset);
            offset += chunk.length;
        }
        return bytes.buffer;
    }

    // The program inlined in the page itself (the single-file build, opened without a
    // server): gzip-compressed, in base64.
    async function unpackInlined(element) {
        const text = atob(element.textContent.trim());
        const packed = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i)
            packed[i] = text.charCodeAt(i);
        const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Response(stream).arrayBuffer();
    }

    async function start() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
            showNotice('no-webassembly');
            return;
        }
        const meta = name => document.querySelector(`meta[name="${name}"]`).content;
        const program = meta('program');
        const size = Number(meta('program-size')) || 0;
        const line = byId('loading-line');
        const progress = byId('loading-progress');
        try {
            const inlined = byId('program-gzip');
            const bytes = inlined ? await unpackInlined(inlined) : await download(`${program}.wasm`, size, share => {
                progress.value = Math.round(share * 100);
            });
            progress.value = 100;
            line.textContent = 'Тест запускается…';
            await qtLoad({
                qt: {
                    module: WebAssembly.compile(bytes),
                    entryFunction: window[`${program.replace(/-/g, '_')}_entry`],
                    containerElements: [byId('screen')],
                    onLoaded: () => showNotice(null),
                    onExit: exit => {
                        if (exit.crashed)
                            fail(exit.text || '');
                    },
                },
            });
        } catch (error) {
            fail(String(error && error.message ? error.message : error));
        }
    }

    // The program tells the page when it ends (the pupil's Exit, or the last window closed).
    document.addEventListener('programended', () => {
        showNotice('ended');
        byId('restart').focus();
    });
    byId('restart').addEventListener('click', () => location.reload());
    start();
})();
