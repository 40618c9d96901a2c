// NameWorkbench web app: three pages over the service's /api/, favourites in this browser only.
// Every value from the service or the user reaches the page through textContent, never as markup.
'use strict';

(function () {
  const STORE = 'nameworkbench.favourites.v1';
  const HAN = /^[\u3400-\u9fff\uf900-\ufaff]+$/;

  // ---- small helpers -------------------------------------------------------------------------

  function $(id) { return document.getElementById(id); }

  // An element with attributes and children (texts become text nodes).
  function el(tag, attrs, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (v === null || v === undefined || v === false) continue;
      if (k === 'text') e.textContent = v;
      else if (k === 'class') e.className = v;
      else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
      else e.setAttribute(k, v === true ? '' : String(v));
    }
    for (const c of children.flat(Infinity)) {
      if (c === null || c === undefined || c === false) continue;
      e.append(c instanceof Node ? c : document.createTextNode(String(c)));
    }
    return e;
  }

  function clear(node) { while (node.firstChild) node.removeChild(node.firstChild); }

  // "li3 hao4" -> "lǐ hào": the tone mark on a or e, on the o of ou, else on the last vowel.
  const MARKS = { a: 'āáǎà', e: 'ēéěè', i: 'īíǐì', o: 'ōóǒò', u: 'ūúǔù', 'ü': 'ǖǘǚǜ' };
  function syllable(s) {
    const m = s.match(/^([a-zü:]+)([1-5])$/i);
    if (!m) return s;
    const base = m[1].toLowerCase().replace(/v|u:/g, 'ü');
    const tone = Number(m[2]);
    if (tone === 5) return base;
    let i = base.search(/[ae]/);
    if (i < 0) i = base.indexOf('ou');
    if (i < 0) for (let k = base.length - 1; k >= 0 && i < 0; k--) if ('iouü'.includes(base[k])) i = k;
    if (i < 0) return base;
    return base.slice(0, i) + MARKS[base[i]][tone - 1] + base.slice(i + 1);
  }
  // Syllables joined by spaces; a character with two readings has them joined by "/".
  function toneMarks(text) {
    return String(text || '').split(' ').map((w) => w.split('/').map(syllable).join('/')).join(' ');
  }

  function scoreClass(score) { return score >= 85 ? '' : score >= 70 ? 'mid' : 'low'; }

  function luckClass(word) {
    if (word === '大吉' || word === '吉') return 'luck-good';
    if (word === '半吉' || word === '平') return 'luck-mid';
    return word ? 'luck-bad' : '';
  }

  async function api(path, params) {
    const q = new URLSearchParams();
    for (const [k, v] of Object.entries(params)) if (v !== '' && v !== null && v !== undefined) q.append(k, v);
    let res;
    try {
      res = await fetch('/api/' + path + '?' + q.toString(), { headers: { Accept: 'application/json' } });
    } catch (e) {
      throw new Error('服务没有应答，请确认服务在运行后再试。');
    }
    let data = null;
    try { data = await res.json(); } catch (e) { data = null; }
    if (!res.ok) throw new Error(data && data.error ? data.error : '服务出错（' + res.status + '），请稍后再试。');
    return data;
  }

  // "2024-03-10 08:30", "2024/3/10 8:30", "2024年3月10日 8时30分" -> "2024-03-10T08:30";
  // '' for nothing, null for a text that is no date and time.
  function birthParam(text) {
    const t = text.trim();
    if (!t) return '';
    const m = t.match(/^(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?\s*[T\s]?\s*(\d{1,2})\s*[:：时点]\s*(\d{1,2})?\s*分?$/);
    if (!m) return null;
    const two = (s) => String(s || 0).padStart(2, '0');
    return m[1] + '-' + two(m[2]) + '-' + two(m[3]) + 'T' + two(m[4]) + ':' + two(m[5]);
  }
  const BIRTH_SHAPE = '出生时间请按“年-月-日 时:分”填写，如 2024-03-10 08:30；不知道时刻可以不填。';

  // The message sits at the top of the form, next to the fields a parent fills first.
  function showError(node, message, field) {
    node.textContent = message;
    if (field) {
      field.setAttribute('aria-invalid', 'true');
      field.focus();
    } else {
      node.scrollIntoView({ block: 'center' });
    }
  }
  function clearErrors(form, node) {
    node.textContent = '';
    for (const f of form.querySelectorAll('[aria-invalid]')) f.removeAttribute('aria-invalid');
  }

  // ---- favourites (localStorage only) ---------------------------------------------------------

  function loadFavs() {
    try {
      const list = JSON.parse(localStorage.getItem(STORE) || '[]');
      return Array.isArray(list) ? list.filter((f) => f && typeof f.name === 'string' && HAN.test(f.name)) : [];
    } catch (e) {
      return [];
    }
  }
  function saveFavs(list) {
    try {
      localStorage.setItem(STORE, JSON.stringify(list));
      return true;
    } catch (e) {
      return false;
    }
  }
  function isFav(name) { return loadFavs().some((f) => f.name === name); }

  function toggleFav(entry, button) {
    let list = loadFavs();
    const kept = list.some((f) => f.name === entry.name);
    if (kept) list = list.filter((f) => f.name !== entry.name);
    else list.push({ name: entry.name, score: entry.score, pinyin: entry.pinyin || '', birth: entry.birth || '',
                     added: new Date().toISOString().slice(0, 10) });
    if (!saveFavs(list)) {
      alert('浏览器不允许保存收藏（可能处于无痕模式）。');
      return;
    }
    markFav(button, !kept);
    for (const b of document.querySelectorAll('button[data-fav]'))
      if (b.dataset.fav === entry.name && b !== button) markFav(b, !kept);
    updateFavCount();
  }

  function markFav(button, kept) {
    button.setAttribute('aria-pressed', kept ? 'true' : 'false');
    button.textContent = kept ? '★ 已收藏' : '☆ 收藏';
    button.classList.toggle('kept', kept);
  }

  function favButton(entry) {
    const b = el('button', { type: 'button', class: 'small', 'data-fav': entry.name,
                             'aria-label': '收藏 ' + entry.name });
    markFav(b, isFav(entry.name));
    b.addEventListener('click', () => toggleFav(entry, b));
    return b;
  }

  function updateFavCount() {
    const n = loadFavs().length;
    $('fav-count').textContent = n ? String(n) : '';
  }

  function download(filename, type, text) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const a = el('a', { href: url, download: filename, hidden: true });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // A spreadsheet cell: quoted, and never read as a formula.
  function csvCell(v) {
    let s = String(v === undefined || v === null ? '' : v);
    if (/^[=+\-@\t\r]/.test(s)) s = "'" + s;
    return '"' + s.replace(/"/g, '""') + '"';
  }

  function exportText() {
    const list = loadFavs();
    if (!list.length) { $('favs-status').textContent = '还没有收藏的名字。'; return; }
    const lines = list.map((f) => [f.name, (f.score !== undefined ? f.score + '分' : ''), f.pinyin, f.birth ? '出生 ' + f.birth.replace('T', ' ') : '']
      .filter(Boolean).join('  '));
    download('我的收藏.txt', 'text/plain;charset=utf-8', lines.join('\r\n') + '\r\n');
    $('favs-status').textContent = '已导出 ' + list.length + ' 个名字。';
  }

  function exportCsv() {
    const list = loadFavs();
    if (!list.length) { $('favs-status').textContent = '还没有收藏的名字。'; return; }
    const rows = [['姓名', '分数', '拼音', '出生时间', '收藏日期']].concat(
      list.map((f) => [f.name, f.score, f.pinyin, (f.birth || '').replace('T', ' '), f.added]));
    // The byte order mark lets spreadsheet programs read the file as UTF-8.
    download('我的收藏.csv', 'text/csv;charset=utf-8', '\ufeff' + rows.map((r) => r.map(csvCell).join(',')).join('\r\n') + '\r\n');
    $('favs-status').textContent = '已导出 ' + list.length + ' 个名字。';
  }

  function renderFavs() {
    const ul = $('fav-list');
    clear(ul);
    const list = loadFavs();
    if (!list.length) {
      ul.append(el('li', { class: 'empty', text: '还没有收藏的名字。在名字列表或评分报告里点“☆ 收藏”。' }));
      return;
    }
    for (const f of list) {
      const li = el('li', { class: 'name-card' },
        el('div', { class: 'head' },
          el('a', { class: 'name-link', href: reportHash(f.name, f.birth || '', ''), text: f.name }),
          el('span', { class: 'pinyin', text: f.pinyin || '' })),
        f.score !== undefined ? el('span', { class: 'score ' + scoreClass(f.score), text: f.score + ' 分' }) : null,
        el('p', { class: 'facts' }, f.birth ? el('span', { text: '出生 ' + f.birth.replace('T', ' ') }) : null,
          el('span', { text: '收藏于 ' + (f.added || '') })),
        el('div', { class: 'card-actions' },
          el('button', { type: 'button', class: 'small', 'aria-label': '移除 ' + f.name, text: '移除',
            onclick: () => {
              saveFavs(loadFavs().filter((x) => x.name !== f.name));
              updateFavCount();
              renderFavs();
              $('favs-status').textContent = '已移除 ' + f.name + '。';
              $('favs-title').focus();
            } })));
      ul.append(li);
    }
  }

  // ---- 精选名字 --------------------------------------------------------------------------------

  function sourceLine(source) {
    if (!source || !source.lines || !source.lines.length) return null;
    const l = source.lines[0];
    // A line that holds the whole name is its 出处; one that holds a single character only, 字出.
    const label = l.match === 'char' ? '“' + l.char + '”字出：' : '出处：';
    return el('p', { class: 'source' }, label, el('q', { text: l.line }),
      el('span', { class: 'cite', text: '（《' + l.title + '》' + [l.poet, l.dynasty].filter(Boolean).join('·') + '）' }));
  }

  function homophoneFlag(word) {
    if (word === 'exact') return el('p', { class: 'flag exact', text: '⚠ 谐音与不雅词读音相同，慎用（详见报告）' });
    if (word === 'near') return el('p', { class: 'flag', text: '⚠ 谐音近似不雅词（声调不同，详见报告）' });
    if (word === 'unreadable') return el('p', { class: 'flag', text: '有字查不到读音，谐音未能检查' });
    return null;
  }

  function reportHash(name, birth, zi) {
    const q = new URLSearchParams({ name });
    if (birth) q.set('birth', birth);
    if (zi) q.set('zi', zi);
    return '#score?' + q.toString();
  }

  function renderChart(chart) {
    const box = $('best-chart');
    clear(box);
    if (!chart) return;
    box.append(el('div', { class: 'card chart' },
      el('p', {}, el('strong', { text: '八字：' }), chart.pillars.join(' '), '　',
        el('strong', { text: '喜用神：' }), chart.favourable.length ? chart.favourable.join('、') : '无'),
      el('details', {}, el('summary', { text: '喜用神是怎么推出来的' }),
        el('ol', { class: 'steps' }, chart.steps.map((s) => el('li', { text: s }))))));
  }

  function renderBest(data, birth, zi) {
    const ol = $('best-list');
    clear(ol);
    renderChart(data.chart);
    const title = $('best-results-title');
    title.hidden = false;
    title.textContent = data.names.length ? '名字列表（' + data.names.length + ' 个，点名字看报告）' : '名字列表';
    if (!data.names.length) {
      ol.append(el('li', { class: 'empty', text: '没有符合条件的名字，放宽“更多条件”再试。' }));
      return;
    }
    for (const n of data.names) {
      const facts = el('p', { class: 'facts' },
        el('span', { text: '五行 ' + n.elements }),
        el('span', { text: '笔画 ' + n.strokes }),
        n.favourable ? el('span', { text: '合喜用神 ' + n.favourable + ' 字' }) : null);
      ol.append(el('li', { class: 'name-card' },
        el('div', { class: 'head' },
          el('a', { class: 'name-link', href: reportHash(n.name, birth, zi), text: n.name,
                    'aria-label': n.name + '，' + n.score + ' 分，看报告' }),
          el('span', { class: 'pinyin', text: toneMarks(n.pinyin) })),
        el('span', { class: 'score ' + scoreClass(n.score), text: n.score + ' 分' }),
        n.meaning ? el('p', { class: 'facts', text: '寓意：' + n.meaning }) : null,
        facts,
        sourceLine(n.source),
        homophoneFlag(n.homophone),
        el('div', { class: 'card-actions' },
          favButton({ name: n.name, score: n.score, pinyin: toneMarks(n.pinyin), birth }))));
    }
  }

  async function searchBest(ev) {
    ev.preventDefault();
    const form = $('best-form');
    const errorBox = $('best-error');
    clearErrors(form, errorBox);
    const surname = $('best-surname').value.trim();
    if (!surname) return showError(errorBox, '请填写姓氏。', $('best-surname'));
    if (!HAN.test(surname) || surname.length > 2) return showError(errorBox, '姓氏请填写一到两个汉字。', $('best-surname'));
    const birth = birthParam($('best-birth').value);
    if (birth === null) return showError(errorBox, BIRTH_SHAPE, $('best-birth'));
    const fd = new FormData(form);
    const params = { surname, sex: fd.get('sex'), birth, zi: birth ? fd.get('zi') : '' };
    for (const k of ['length', 'top', 'min_score', 'ranking', 'wanted1', 'wanted2', 'include_at', 'max_strokes'])
      params[k] = String(fd.get(k) || '').trim();
    for (const k of ['avoid', 'include', 'pattern']) params[k] = String(fd.get(k) || '').replace(/\s+/g, '');
    params.want = fd.getAll('want').join(',');
    params.sound = fd.get('sound') ? '1' : '0';
    params.avoid_common = fd.get('avoid_common') ? '1' : '0';
    params.doubled = fd.get('doubled') ? '1' : '0';
    params.no_homophone = fd.get('no_homophone') ? '1' : '0';
    const status = $('best-status');
    status.textContent = '正在挑选名字……';
    const button = form.querySelector('button[type="submit"]');
    button.disabled = true;
    try {
      const data = await api('best', params);
      status.textContent = '';
      renderBest(data, birth, params.zi);
      $('best-results-title').focus();
    } catch (e) {
      status.textContent = '';
      showError(errorBox, e.message, null);
    } finally {
      button.disabled = false;
    }
  }

  // ---- 名字评分 --------------------------------------------------------------------------------

  const wide = window.matchMedia('(min-width: 720px)');

  function section(title, cls, ...content) {
    return el('details', { class: 'section ' + (cls || ''), open: wide.matches }, el('summary', { text: title }), ...content);
  }

  function pairs(list) {
    return el('dl', { class: 'pairs' }, list.filter((p) => p && p[1] !== undefined && p[1] !== '')
      .map(([k, v]) => [el('dt', { text: k }), el('dd', {}, v)]));
  }

  function renderReport(r, birth, zi) {
    const box = $('report');
    clear(box);
    const heading = el('h3', { id: 'report-title', tabindex: '-1', text: r.name });
    const head = el('div', { class: 'report-head wide' }, heading,
      el('span', { class: 'big-score ' + scoreClass(r.score), text: r.score + ' 分' }),
      el('span', { class: 'pinyin', text: toneMarks(r.pinyin) }),
      favButton({ name: r.name, score: r.score, pinyin: toneMarks(r.pinyin), birth }));
    const basics = el('div', { class: 'section plain wide' },
      pairs([
        ['每字', el('ul', { class: 'plain-list' }, r.chars.map((c) => el('li', {},
          c.char + '　' + toneMarks(c.pinyin) + '　五行' + (c.element || '不详') + '　' + c.strokes + ' 画',
          c.meaning ? el('span', { class: 'char-meaning', text: '字义：' + c.meaning }) : null))) ],
        ['五行', r.elements],
        ['康熙笔画', r.strokes],
      ]));
    const grids = section('五格与数理', '', r.five_grids.map((g) => el('div', { class: 'grid-item' },
      el('h4', {}, g.grid + ' ' + g.number + '（' + g.element + '） ', el('span', { class: luckClass(g.luck), text: g.luck })),
      g.phrase ? el('p', { class: 'pre', text: g.phrase }) : null,
      g.foundation ? el('p', { class: 'pre', text: '基业：' + g.foundation }) : null,
      g.meaning ? el('p', { class: 'pre', text: '含意：' + g.meaning }) : null)));
    const t = r.three_talents;
    const talents = section('三才', '',
      el('p', {}, '天才 ' + t.tian + ' · 人才 ' + t.ren + ' · 地才 ' + t.di + '　',
        t.luck ? el('span', { class: luckClass(t.luck), text: t.luck }) : null),
      t.explanation ? el('p', { class: 'pre', text: t.explanation }) : el('p', { class: 'empty', text: '这一组合没有释义。' }));
    const parts = [head, basics, grids, talents];
    if (r.pillars) {
      const counts = Object.entries(r.element_counts).map(([k, v]) => k + ' ' + v).join('　');
      parts.push(section('八字与喜用神', 'wide', pairs([
        ['出生', r.birth.replace('T', ' ') + (r.zi === 'late' ? '（子时算当天）' : '')],
        ['农历', r.lunar || ''],
        ['生肖', r.zodiac],
        ['四柱', r.pillars.join(' ')],
        ['纳音', r.na_yin.join(' ')],
        ['五行个数', counts],
        ['五行缺', r.missing.length ? r.missing.join('、') : '不缺'],
        ['日主', r.day_master + (r.strong ? '（偏强）' : '（偏弱）')],
        ['喜用神', r.favourable.length ? r.favourable.join('、') : '无'],
      ]), el('p', { class: 'empty', text: '推算过程：' }),
      el('ol', { class: 'steps' }, r.steps.map((s) => el('li', { text: s })))));
    }
    const src = r.source;
    parts.push(section('名字出处', '',
      src === null ? el('p', { class: 'empty', text: '诗词库暂时不可用，查不到出处。' })
        : !src.lines.length ? el('p', { class: 'empty', text: '诗词库里没有找到含“' + src.name + '”的句子。' })
          : el('ul', { class: 'steps' }, src.lines.map((l) => el('li', {},
            l.match === 'char' ? '“' + l.char + '”字出：' : '',
            el('q', { text: l.line }),
            el('span', { class: 'cite', text: '（《' + l.title + '》' + [l.poet, l.dynasty].filter(Boolean).join('·') + '）' }))))));
    const h = r.homophone;
    parts.push(section('谐音提示', '',
      h === null ? el('p', { class: 'empty', text: '有字查不到读音，谐音未能检查。' })
        : !h.matches.length ? el('p', {}, '读音 ' + toneMarks(h.reading) + '：未发现不雅谐音。')
          : el('ul', { class: 'steps' }, h.matches.map((m) => el('li', { class: m.exact ? 'luck-bad' : 'luck-mid' },
            m.word + '（' + toneMarks(m.reading) + '）：' + m.reason + '，' + (m.exact ? '读音相同' : '声调不同'))))));
    box.append(el('article', { class: 'report', 'aria-labelledby': 'report-title' }, parts));
    return heading;
  }

  async function runReport(name, birth, zi, focus) {
    const errorBox = $('score-error');
    clearErrors($('score-form'), errorBox);
    const status = $('score-status');
    status.textContent = '正在评分……';
    clear($('report'));
    try {
      const r = await api('report', { name, birth, zi: birth ? zi : '' });
      status.textContent = '';
      const heading = renderReport(r, birth, zi);
      if (focus) heading.focus();
    } catch (e) {
      status.textContent = '';
      showError(errorBox, e.message, null);
    }
  }

  function submitScore(ev) {
    ev.preventDefault();
    const errorBox = $('score-error');
    clearErrors($('score-form'), errorBox);
    const name = $('score-name').value.trim();
    if (!name) return showError(errorBox, '请填写姓名。', $('score-name'));
    if (!HAN.test(name) || name.length < 2 || name.length > 4)
      return showError(errorBox, '姓名请填写两到四个汉字（姓和名）。', $('score-name'));
    const birth = birthParam($('score-birth').value);
    if (birth === null) return showError(errorBox, BIRTH_SHAPE, $('score-birth'));
    const hash = reportHash(name, birth, birth ? $('score-zi').value : '');
    if (location.hash === hash) runReport(name, birth, $('score-zi').value, true);
    else location.hash = hash;  // the route runs the report, and Back returns to it
  }

  // ---- pages -------------------------------------------------------------------------------

  const PAGES = ['best', 'score', 'favs'];

  function route() {
    const [page, query] = location.hash.slice(1).split('?');
    const current = PAGES.includes(page) ? page : 'best';
    for (const p of PAGES) {
      $('page-' + p).hidden = p !== current;
      const tab = $('tab-' + p);
      if (p === current) tab.setAttribute('aria-current', 'page');
      else tab.removeAttribute('aria-current');
    }
    document.title = { best: '精选名字', score: '名字评分', favs: '我的收藏' }[current] + ' · 宝宝取名';
    if (current === 'favs') renderFavs();
    if (current === 'score' && query) {
      const p = new URLSearchParams(query);
      const name = p.get('name') || '';
      const birth = p.get('birth') || '';
      const zi = p.get('zi') === 'late' ? 'late' : 'early';
      $('score-name').value = name;
      $('score-birth').value = birth.replace('T', ' ');
      $('score-zi').value = zi;
      if (name) runReport(name, birth, zi, true);
    }
  }

  function start() {
    $('best-form').addEventListener('submit', searchBest);
    $('score-form').addEventListener('submit', submitScore);
    $('export-text').addEventListener('click', exportText);
    $('export-csv').addEventListener('click', exportCsv);
    // On a phone the 更多条件 fold starts closed; on a desktop too, to keep the form short.
    window.addEventListener('hashchange', route);
    window.addEventListener('storage', (e) => { if (e.key === STORE) { updateFavCount(); if (!$('page-favs').hidden) renderFavs(); } });
    updateFavCount();
    route();
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
