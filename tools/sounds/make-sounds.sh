#!/usr/bin/env bash
# tools/sounds/make-sounds.sh [OUT_DIR]: makes every sound of the program.
#
# Effects are synthesised with sox, the praise and encouragement voices are
# spoken by espeak-ng (Mandarin). Every file ends up as 16-bit PCM, mono,
# 22050 Hz, trimmed and brought to one loudness, so nothing startles a child.
# The results are committed under resources/wav/, so a build needs neither
# tool; install sox and espeak-ng by hand to run this again.
set -euo pipefail

out=${1:-$(cd "$(dirname "$0")/../.." && pwd)/resources/wav}
for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is needed (apt-get install $tool)" >&2; exit 1; }
done
mkdir -p "$out/voice"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=22050
# Added to every file's loudness target (dB): one knob for the whole set.
loudness=4
fmt=(-r "$rate" -c 1 -b 16)
# Each part gets its own file; the helpers run in subshells, so no counter.
tmp() { mktemp -p "$work" part.XXXXXX.wav; }

# note FREQ DUR [VOL] [WAVE]: a bell-like note that dies away.
note() {
    local f; f=$(tmp)
    sox -n "${fmt[@]}" "$f" synth "$2" "${4:-sine}" "$1" vol "${3:-0.6}" fade t 0.004 "$2" "$(echo "o = $2 * 0.85; if (o > $2 - 0.006) o = $2 - 0.006; o" | bc -l)"
    echo "$f"
}
# chime FREQ DUR [VOL]: a note with a soft octave above it.
chime() {
    local a b f; a=$(note "$1" "$2" "${3:-0.6}"); b=$(note "$(echo "$1 * 2" | bc -l)" "$2" 0.18)
    f=$(tmp); sox -m "$a" "$b" "$f"; echo "$f"
}
# glide FROM-TO DUR [VOL] [WAVE]: a sliding tone.
glide() {
    local f; f=$(tmp)
    sox -n "${fmt[@]}" "$f" synth "$2" "${4:-sine}" "$1" vol "${3:-0.6}" fade h 0.01 "$2" "$(echo "$2 * 0.5" | bc -l)"
    echo "$f"
}
# noise DUR LOW HIGH [VOL] [FADE-IN] : band-limited noise with a soft envelope.
noise() {
    local f; f=$(tmp)
    local in=${5:-0.02} fadeOut
    fadeOut=$(echo "o = $1 * 0.6; if (o > $1 - $in) o = $1 - $in; o" | bc -l)
    sox -n "${fmt[@]}" "$f" synth "$1" pinknoise vol "${4:-0.7}" sinc "$2-$3" fade h "$in" "$1" "$fadeOut"
    echo "$f"
}
# boing FROM-TO DUR: a wobbling slide, like a spring.
boing() {
    local f; f=$(tmp)
    sox -n "${fmt[@]}" "$f" synth "$2" sine "$1" vol 0.6 tremolo 18 40 fade h 0.01 "$2" "$(echo "$2 * 0.5" | bc -l)"
    echo "$f"
}
silence() { local f; f=$(tmp); sox -n "${fmt[@]}" "$f" trim 0 "$1"; echo "$f"; }
mix() { local f; f=$(tmp); sox -m "$@" "$f"; echo "$f"; }
chain() { local f; f=$(tmp); sox "$@" "$f"; echo "$f"; }
# later DELAY FILE: the file started DELAY seconds in (for overlapping notes).
later() { local f; f=$(tmp); sox "$2" "$f" pad "$1" 0; echo "$f"; }

# finish FILE NAME [RMS_DB]: trims silence at both ends, sets the loudness
# (RMS) to the target without letting peaks pass -1 dBFS, writes the result.
finish() {
    local src=$1 dest=$out/$2.wav target=${3:--20} trimmed stats rms peak gain ramp
    trimmed=$(tmp)
    sox "$src" "${fmt[@]}" "$trimmed" silence 1 0.001 0.1% reverse silence 1 0.001 0.1% reverse
    stats=$(sox "$trimmed" -n stats 2>&1)
    rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")
    peak=$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")
    gain=$(echo "g = $target + $loudness - ($rms); p = -1 - ($peak); if (p < g) g = p; g" | bc -l)
    # Short ramps at both ends so no file starts or stops with a click.
    ramp=$(echo "l = $(soxi -D "$trimmed") / 4; if (l > 0.008) l = 0.008; l" | bc -l)
    sox "$trimmed" "${fmt[@]}" "$dest" gain "$gain" fade t "$ramp" 0 "$ramp"
    printf '%-28s %6.2f s\n' "${dest#"$out"/}" "$(soxi -D "$dest")"
}

C5=523.25; D5=587.33; E5=659.25; G5=783.99; A5=880.00; C6=1046.50; E6=1318.51; G6=1567.98; C7=2093.00
G4=392.00; E4=329.63; C4=261.63

# -- transitions: soft whooshes in and out
finish "$(mix "$(noise 0.42 500 3000 0.8 0.25)" "$(glide 250-700 0.42 0.15)")" slipcome -22
finish "$(mix "$(noise 0.42 400 2600 0.8 0.05)" "$(glide 700-250 0.42 0.15)")" slipgo -22

# -- buttons and pointer
finish "$(mix "$(note 900 0.05 0.7 triangle)" "$(noise 0.02 1500 5000 0.4 0.001)")" btndown -22
finish "$(note 1400 0.04 0.6 triangle)" btnup -24
finish "$(note 2200 0.025 0.5)" mousehot -26
finish "$(note 1250 0.07 0.6 triangle)" di -24
# di plays in a loop while a score counts up: the pause after it sets the beat.
sox "$out/di.wav" "$work/di.wav" pad 0 0.07 && mv "$work/di.wav" "$out/di.wav"

# -- picking up, putting down, dealing
finish "$(glide 500-1000 0.07 0.6)" down -22
finish "$(glide 450-1100 0.09 0.6)" pickup -22
finish "$(mix "$(note 330 0.10 0.7 triangle)" "$(noise 0.03 200 1200 0.5 0.001)")" dropdown -21
finish "$(mix "$(note 660 0.06 0.5 triangle)" "$(later 0.04 "$(chime $E6 0.22 0.5)")")" dropright -22
finish "$(glide 520-260 0.2 0.6 triangle)" dropwrong -22
finish "$(noise 0.08 2500 9000 0.9 0.003)" outcard -22
finish "$(mix "$(noise 0.22 800 4000 0.7 0.03)" "$(glide 900-400 0.22 0.12)")" return -23
finish "$(mix "$(note $A5 0.08 0.6)" "$(note $E6 0.08 0.25)")" select -23

# -- lines of the memory game
finish "$(mix "$(noise 0.12 1500 5000 0.5 0.01)" "$(glide 700-1500 0.12 0.3)")" stretchline -25
finish "$(chime $E6 0.3 0.6)" dropline -22
finish "$(glide 700-300 0.22 0.5 triangle)" cancelline -23

# -- blocks
finish "$(chain "$(note $C5 0.06 0.6 triangle)" "$(note $E5 0.06 0.6 triangle)" "$(note $G5 0.09 0.6 triangle)")" add -22
finish "$(mix "$(chime $C6 0.5 0.5)" "$(later 0.07 "$(chime $E6 0.45 0.45)")" \
              "$(later 0.14 "$(chime $G6 0.4 0.4)")" "$(later 0.21 "$(chime $C7 0.45 0.35)")")" clear -21
finish "$(mix "$(chime $G6 0.16 0.5)" "$(later 0.03 "$(note $C7 0.14 0.25)")")" clear2 -23
finish "$(mix "$(note 110 0.09 0.9)" "$(noise 0.05 100 900 0.5 0.002)")" hit1 -22
finish "$(mix "$(note 140 0.09 0.9)" "$(noise 0.05 150 1100 0.5 0.002)")" hit2 -22
finish "$(mix "$(note $E5 0.12 0.5)" "$(later 0.09 "$(chime $A5 0.25 0.55)")")" exp_ready -21
finish "$(note 200 0.14 0.8 triangle)" error -22
finish "$(boing 420-180 0.3)" hover -22

# -- bouncing celebration
finish "$(glide 300-650 0.12 0.6)" rebound1 -23
finish "$(glide 380-800 0.12 0.6)" rebound2 -23

# -- results: a gentle "uh-oh" for wrong, fanfares for winning
finish "$(chain "$(note $G4 0.16 0.6 triangle)" "$(note $E4 0.26 0.6 triangle)")" wrong -21
finish "$(mix "$(note $C5 0.14 0.5 triangle)" "$(note $G5 0.14 0.35 triangle)" \
              "$(later 0.18 "$(mix "$(chime $C5 0.8 0.45)" "$(chime $E5 0.8 0.4)" "$(chime $G5 0.8 0.4)" "$(note $C6 0.8 0.3)")")")" tada -19
finish "$(mix "$(chime $C5 0.2 0.5)" "$(later 0.12 "$(chime $E5 0.2 0.5)")" "$(later 0.24 "$(chime $G5 0.2 0.5)")" \
              "$(later 0.36 "$(mix "$(chime $C6 0.7 0.5)" "$(note $E5 0.7 0.3)" "$(note $G5 0.7 0.3)")")")" win -19

# -- voices: praise after a right answer, encouragement after a wrong one.
# espeak-ng reads Mandarin from tone-numbered pinyin (its Chinese-character
# dictionary is incomplete), so each phrase is given in pinyin.
speak() {
    local raw; raw=$(tmp)
    # A brighter, slightly higher voice sounds friendlier to children.
    espeak-ng -v cmn-latn-pinyin+f3 -p 62 -s 165 -a 180 -w "$raw" "$2"
    finish "$raw" "voice/$1" -19
}
speak good "hao3"                   # 好
speak goodjob "zuo4 de2 hao3"       # 做得好
speak verygood "fei1 chang2 hao3"   # 非常好
speak great "tai4 bang4 le5"        # 太棒了
speak excellent "you1 xiu4"         # 优秀
speak zhenbang "zhen1 bang4"        # 真棒
speak comeon "jia1 you2 o5"         # 加油哦
speak jiayou "jia1 you2"            # 加油
speak oh "o4"                       # 哦
speak zuocuola "zuo4 cuo4 le5"      # 做错了
