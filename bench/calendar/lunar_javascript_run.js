// The same queries as `namecli lunar -` / `namecli pillars -`, answered by lunar-javascript, in
// the same output form, so the two runs can be compared line by line.
// Usage: node lunar_javascript_run.js lunar|pillars < queries
const { Solar } = require('lunar-javascript');

const mode = process.argv[2];
const out = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
  if (!line) continue;
  const [date, time = '0:0:0'] = line.split(' ');
  const [y, mo, d] = date.split('-').map(Number);
  if (mode === 'lunar') {
    const l = Solar.fromYmd(y, mo, d).getLunar();
    out.push(`${l.getYear()} ${Math.abs(l.getMonth())} ${l.getDay()} ${l.getMonth() < 0 ? 1 : 0}`);
  } else {
    const [h, mi, s] = time.split(':').map(Number);
    const e = Solar.fromYmdHms(y, mo, d, h, mi, s).getLunar().getEightChar();
    e.setSect(1);  // the day pillar moves on at 23:00, as ours does
    out.push(`${e.getYear()} ${e.getMonth()} ${e.getDay()} ${e.getTime()}`);
  }
}
process.stdout.write(out.join('\n') + '\n');
