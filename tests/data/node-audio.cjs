// What SDL's browser audio asks of the page, for the browser build's runner
// under node when it only decodes (mygame.js --decode-sound): an audio
// context whose processor never runs, and the page's document and navigator.
class AudioContext {
    constructor() {
        this.sampleRate = 44100;
        this.state = 'running';
        this.currentTime = 0;
        this.destination = {};
    }
    createScriptProcessor() {
        return {connect() {}, disconnect() {}, onaudioprocess: null};
    }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
}
globalThis.AudioContext = AudioContext;
globalThis.document = globalThis.document || {getElementById() { return null; }, addEventListener() {}};
globalThis.navigator = globalThis.navigator || {userAgent: 'node'};
