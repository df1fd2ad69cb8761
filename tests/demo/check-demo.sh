#!/usr/bin/env bash
# Plays the headless demo and checks what it leaves: it exits 0, it runs every
# door and treatment scene, and its gallery opens in a real browser with
# every picture loaded and each scene's section holding three or more, every
# caption in words (not the file name), headings in words (not scene
# classes), a contents entry for every level that leads to its section, and
# the dress-up's wardrobe pictures in one row.
#
#   check-demo.sh MYGAME OUTDIR WxH
#
# The browser is Debian's chromium (or $CHROMIUM); without one the check of
# the page is skipped with exit status 77 after the rest has passed.
set -euo pipefail
mygame=$1 out=$2 frame=$3
rm -rf "$out"
mkdir -p "$out"
shots=$out/shots

fail() {
    echo "FAIL demo at $frame: $1" >&2
    exit 1
}

status=0
"$mygame" --headless --demo --trace --shots "$shots" --frame-size "$frame" >"$out/trace" 2>"$out/stderr" || status=$?
[[ $status -eq 0 ]] || { head -n 20 "$out/stderr" >&2; fail "mygame --headless --demo exited with status $status"; }
[[ -s $shots/index.html ]] || fail "no gallery at $shots/index.html"

scenes=(Level_Scene_Doors Level_Scene_Doors_2 Level_Scene_Doors_3 Level_Scene_Doors_4 Level_Scene_Doors_5
        Level_Scene_Doors_6 Level_Scene_1 Level_Scene_1_1 Level_Sence_2 Level_Sence_2_1 Level_Sence_2_2 Level_Sence_2_3
        Level_Scene_3 Level_Scene_4 Level_Scene_4_1 LevelScene5_1 LevelScene5_2 LevelScene5_3 LevelScene6)
for scene in "${scenes[@]}"; do
    grep -q "^[0-9.]* scene $scene\$" "$out/trace" || fail "the demo never ran $scene"
done

browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [[ -z $browser ]]; then
    echo "SKIP: no chromium to open the gallery in (install Debian's chromium)" >&2
    exit 77
fi

# A page of our own loads the gallery in a frame and reports what the
# browser made of it: the gallery's own code has no say in the verdict.
page=$out/check.html
cat >"$page" <<HTML
<!DOCTYPE html><html><body><pre id="result">pending</pre>
<iframe id="gallery" src="GALLERY" width="1200" height="800"></iframe>
<script>
const frame = document.getElementById('gallery');
frame.addEventListener('load', () => {
  const doc = frame.contentDocument;
  const images = Array.from(doc.images);
  const settled = images.map(i => i.complete ? Promise.resolve()
                                             : new Promise(r => { i.onload = r; i.onerror = r; }));
  Promise.all(settled).then(() => {
    const broken = images.filter(i => !(i.complete && i.naturalWidth > 0)).map(i => i.getAttribute('src'));
    const sections = Array.from(doc.querySelectorAll('section.scene'))
                          .map(s => s.dataset.scene + '=' + s.querySelectorAll('img').length);
    // A caption that is only the picture's file name says nothing.
    const bare = Array.from(doc.querySelectorAll('figure')).filter(f => {
      const text = (f.querySelector('figcaption') || {}).textContent || '';
      const file = (f.querySelector('img').getAttribute('src') || '').replace(/\.png$/, '');
      const t = text.trim();
      return !/ /.test(t) || t === file || t.endsWith(': ' + file);
    }).map(f => f.querySelector('img').getAttribute('src'));
    // Headings in words, not scene classes.
    const classes = new Set(Array.from(doc.querySelectorAll('[data-scene]')).map(s => s.dataset.scene));
    const headings = Array.from(doc.querySelectorAll('h2, h3')).map(h => h.firstChild.textContent.trim());
    const coded = headings.filter(h => classes.has(h) || /_/.test(h));
    // Contents: every link lands on a level's section.
    const links = Array.from(doc.querySelectorAll('nav#contents a'));
    const dead = links.filter(a => { const t = doc.getElementById(a.getAttribute('href').slice(1));
                                     return !t || !t.matches('section.level'); })
                      .map(a => a.getAttribute('href'));
    // The dress-up's thumbnails: how many, and how many rows they take.
    const thumbs = Array.from(doc.querySelectorAll('section[data-scene="LevelScene6"] .strip img'));
    const rows = new Set(thumbs.map(i => Math.round(i.getBoundingClientRect().top))).size;
    document.getElementById('result').textContent =
        'images ' + images.length + '\nbroken ' + broken.length + ' ' + broken.join(' ') +
        '\nsections ' + sections.join(' ') +
        '\nbare ' + bare.length + ' ' + bare.join(' ') +
        '\ncoded ' + coded.length + ' ' + coded.join(' | ') +
        '\nheadings ' + headings.join(' | ') +
        '\ncontents ' + links.map(a => a.textContent).join(' | ') +
        '\ndead ' + dead.length + ' ' + dead.join(' ') +
        '\nthumbs ' + thumbs.length + ' rows ' + rows + '\ndone';
  });
});
</script></body></html>
HTML

# check GALLERY: prints the browser's report.
check() {
    sed "s|GALLERY|file://$1|" "$page" >"$out/check-now.html"
    local sandbox=()
    [[ $(id -u) -ne 0 ]] || sandbox=(--no-sandbox)  # chromium refuses to run as root otherwise
    timeout 120 "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync "${sandbox[@]}" --user-data-dir="$out/profile" \
        --allow-file-access-from-files --virtual-time-budget=20000 --dump-dom "file://$out/check-now.html" \
        2>>"$out/browser.log" |
        sed -n '/<pre id="result">/,/<\/pre>/p'
}

report=$(check "$(cd "$shots" && pwd)/index.html")
grep -q '^done' <<<"$report" || fail "the browser did not finish the gallery: $report"
grep -q '^broken 0 ' <<<"$report" || fail "pictures that did not load: $(grep '^broken' <<<"$report")"
sections=$(sed -n 's/.*sections //p' <<<"$report")
for scene in "${scenes[@]}"; do
    grep -qE "(^| )$scene=([3-9]|[1-9][0-9])( |$)" <<<"$sections" ||
        fail "the gallery has no section of $scene with three pictures or more: $sections"
done

grep -q '^bare 0 ' <<<"$report" || fail "captions that are file names: $(grep '^bare' <<<"$report")"
grep -q '^coded 0 ' <<<"$report" || fail "headings that are scene classes: $(grep '^coded' <<<"$report")"
grep -q '^dead 0 ' <<<"$report" || fail "contents links that lead nowhere: $(grep '^dead' <<<"$report")"
contents=$(sed -n 's/^contents //p' <<<"$report")
headings=$(sed -n 's/^headings //p' <<<"$report")
for level in 1 2 3 4 5 6; do
    grep -qE "(^| \| )Level $level: [a-z]" <<<"$contents" || fail "the contents have no entry for level $level: $contents"
    grep -qE "(^| \| )Level $level: [a-z]" <<<"$headings" || fail "no heading for level $level: $headings"
done
grep -qF 'Level 2: the operation' <<<"$headings" || fail "level 2 is not called the operation: $headings"
# Twenty shirts, twenty trousers, nine glasses and ten toys, side by side.
grep -q '^thumbs 59 rows 1$' <<<"$report" || fail "the dress-up is not one row of thumbnails: $(grep '^thumbs' <<<"$report")"

# The verdict must be able to say no: one picture gone is reported broken.
pictures=("$shots"/*.png)
victim=${pictures[0]}
mv "$victim" "$victim.gone"
grep -q '^broken 1 ' <<<"$(check "$(cd "$shots" && pwd)/index.html")" ||
    fail "the browser check did not notice a missing picture"
mv "$victim.gone" "$victim"
exit 0
