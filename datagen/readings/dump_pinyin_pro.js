// Reads one character (or compound surname) a line on stdin and writes what pinyin-pro says of it:
//   text <TAB> ordinary reading <TAB> surname-mode reading <TAB> every reading it knows
// Readings carry tone numbers (0: neutral); a character the package does not know comes back as itself.
const { pinyin } = require(process.argv[2]);
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter(Boolean);
const out = [];
for (const t of lines) {
  const plain = pinyin(t, { toneType: 'num', v: true });
  const surname = pinyin(t, { toneType: 'num', mode: 'surname', v: true });
  const all = t.length === 1 ? pinyin(t, { toneType: 'num', multiple: true, v: true }) : plain;
  out.push([t, plain, surname, all].join('\t'));
}
process.stdout.write(out.join('\n') + '\n');
