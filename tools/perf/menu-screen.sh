# Sourced by the perf scripts: a 1024 x 768 Xvfb screen on :$display (a free
# one, as xvfb-run -a picks, when $display is empty), a throw-away HOME for
# the program ($home), and where the menu's buttons are. The caller's EXIT
# trap calls stop_menu_screen.

# Centre of each module's menu button on a 1024 x 768 screen.
declare -A buttonY=([1]=314 [2]=366 [3]=475 [4]=260 [5]=420 [6]=529 [7]=582)

start_menu_screen() {
    home=$(mktemp -d)
    if [ -n "${display:-}" ]; then
        Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        sleep 1
    else
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/.display" >/dev/null 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do
            [ -s "$home/.display" ] && break
            sleep 0.1
        done
        display=$(cat "$home/.display")
    fi
    export DISPLAY=:$display
}

stop_menu_screen() {
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}

# Opens module $1 from the menu by clicking its button.
click_module() { xdotool mousemove 124 "${buttonY[$1]}" click 1; }
