// Preloaded into the headless runner under node (node --require FILE): each
// file the program opens is written to stdout as "\0open PATH", in order with
// the trace lines, which reach the same descriptor one by one.
const fs = require('fs');
const open = fs.openSync;
fs.openSync = function (file, ...rest) {
  fs.writeSync(1, `\0open ${file}\n`);
  return open.call(this, file, ...rest);
};
