#!/bin/sh
# End-to-end tests of the real program in an X server of its own (Xvfb, no window manager).
#
#   tests/support/with-xvfb.sh sh e2e.sh CASE PROGRAM XPROBE DATA A11YPROBE
#
# CASE is one of:
#   shows-the-board    started from its folder, the window shows the board and the balls,
#                      and nothing beside the fields
#   click-moves-balls  a click on a pit empties it and sows its balls
#   close-mid-move     closing the window in the middle of a move ends the program at once,
#                      with exit status 0
#   options-persist    a name typed into "Beállítások" and confirmed with Enter is in the
#                      settings file and on the label at the next start
#   debug-window       with "Ball=1;" as the debug flags the debug window opens with the main
#                      window, shows the messages of a move, and closing the main window ends
#                      the program
#   missing-picture    with the board picture in none of the folders where it is looked for,
#                      the program names the file and every folder tried, in a box in the
#                      middle of the screen, and ends with a non-zero status
#   escape-skips       Esc in the middle of a move against the computer plays the rest of its
#                      balls at once, and only them: just after it the computer's pits are
#                      still full, and its answer comes by itself; Esc then finishes that
#                      move, and the board stands still; Esc and a close request at once end
#                      the program cleanly
#   held-key           Enter held down for 5 s plays one move, however often the keyboard
#                      repeats it
#   counts-shown       with "Számok mutatása" kept in the settings each field's count is drawn
#                      beside it, and a count changes as a ball falls into its pit
#   undo-redo          two humans: a click, Ctrl+Z and the pit is full again, the board as it
#                      was; Ctrl+Y and it is empty again, the board as after the move
#   undo-computer      against the computer: Ctrl+Z takes back the move with the computer's
#                      answer, and the computer does not play again by itself
#   saved-game         a game saved with Ctrl+S through the file dialog is, after a restart and
#                      Ctrl+O, on the board exactly as it was left; started with the file as its
#                      argument, the program opens it too, by a name that is not UTF-8 as well;
#                      with a file that is not a game it says so in the middle of the screen,
#                      names the file, and a new game is on the board
#   two-windows        two programs on one settings file, each changing other values (a name
#                      in "Beállítások", "Hang" in "Nézet"), the options of each confirmed
#                      after the other's: the file keeps what both changed
#   keys-play          the key 1 plays the first pit; a key in the middle of the move is
#                      dropped; Ctrl+Q in the middle of a move ends the program cleanly
#   keys-reach-menus   F1 shows the rules; F10 and a tap of Alt reach the menu bar (Right,
#                      Enter: "Beállítások"); Alt+S, S: the rules again; Ctrl+Q quits
#   title-tells-the-turn  the title says whose turn it is: "Mirvel – Játékos 1 lép" at the
#                      start, "… újra lép" after a last ball into his store, the other player
#                      after a move that passes the turn, "(számítógép)" after the computer's
#                      name while it opens the game; with FirstPlayer=1 the second player's
#                      name at the start, the computer's when it plays him
#   last-move-marked   with "Utolsó lépés jelölése" kept in the settings the pit played is ringed
#                      in the mark's colour until the next move takes its place; without it
#                      (the default) nothing of that colour is on the board
#   wide-margins       the window resized wider than the board shows the colour of the board's
#                      edge beside it, not white
#   rules-fit          (at a scale of 3 on a screen 1400 pixels high) F1 shows the rules in a
#                      window that lies on the screen and scrolls: Page Down shows more of the
#                      text; Esc closes it
#   screen-reader      on the accessibility bus of a session of its own, with a screen reader
#                      said to run: every pit and store is there with its name and count; the
#                      reader is told where the mark goes and of every count that changes
#   resized-plays      the window made twice as large shows the board twice as large, from
#                      the 2x picture, and a click on a pit where it now lies plays it
#   named-pipes        a named pipe by the name of a picture or a sound counts as missing
#                      there and holds nothing up: the board picture is taken from the next
#                      folder, the game plays without its sounds, and with a pipe wherever the
#                      board picture is looked for, the program names the file and ends
#   read-only-settings run by a user without privileges on a settings file he may read but not
#                      write, the program shows its name; a name confirmed in "Beállítások"
#                      shows at once, the file stays as it was, and standard error says which
#                      file could not be written and why
#   new-game-undo      two humans: a move, Ctrl+N, and Ctrl+Z brings the played game back
#                      exactly; Ctrl+Y the new game
#   kept-game          a move, then the window closed, or the program ended by SIGTERM or
#                      SIGHUP: the next start is a new game, and Ctrl+Z brings back the game
#                      left; closed in the middle of a move, the game as that move found it;
#                      SIGTERM with the options dialog open ends the program cleanly
#   kept-offered       the starts after a move offer the game left in a bar above the board,
#                      started and closed twice without a move too; the window is taller by the
#                      bar and the board as it was; the bar's button brings the game back and
#                      the bar goes with its room, and "Lépések" has one "Új játék" line after
#                      the game left
#   killed-mid-write   run by a user without privileges on a settings file of 8 MB in a folder
#                      that takes no new file, the program killed (SIGKILL) again and again while
#                      it writes the names of a game opened from the command line over it: the
#                      next start puts it back, and it is whole, as one of the writes left it
#   names-as-they-stand  (on a screen with room beside the board) names of a game file that
#                      markup would take for pictures and tags (and Qt's mark of a changed
#                      document in a title) stand as they are in the title, on the labels, for
#                      the screen reader, in the list of moves and in the tooltips, and no
#                      picture they name is opened
#   signals-end-it     SIGTERM, SIGHUP and SIGINT end the program within 2 s with exit status 0:
#                      while the start-up box says that a game cannot be opened (no window
#                      shows then), while the options dialog is open, and just after the start
#   leftovers-removed  the temporary files that writes ended in the middle left beside the
#                      settings and the kept games are removed at the start, unless a writer
#                      holds them; a user's backup of the settings stays
#   kept-damaged       a damaged kept game is said on standard error in one line, and the game
#                      starts and plays
#   kept-unreadable    run by a user without privileges, a kept game he may not read is said on
#                      standard error, and the game starts with nothing to take back
#   finished-opened    a finished game opened from the command line, and with Ctrl+O, shows the
#                      "Eredmény" box, and the title keeps the result
#   moves-list         (on a screen with room beside the board) against the computer, Ctrl+L
#                      shows "Lépések" beside the board and widens the window, the board as it
#                      was, also after the window is shrunk and enlarged again; with the list
#                      focused "2" plays the second pit, and the list goes on from the board's
#                      line; the lines the screen reader reads are the moves of the game kept
#                      (pits, players, the computer's marked, extra turns); Home and Down in the
#                      list lay the positions after the first lines' moves; a pit played from the
#                      first line begins a variation, the line played before marked under the
#                      first line; the end of each line, chosen from the list, lays the board
#                      where that line ended; Ctrl+L again gives the room back
#   analysis-chart     (on a screen with room beside the board) two players, "Nézet" ›
#                      "Elemzés" from the keyboard shows "Lépések" with the picture of the game
#                      under it; three moves, each line rated as the screen reader hears it;
#                      the picture's point of the board's position, in its own colour, lies
#                      among the others as the leads the reader hears of them put it; a click
#                      on a point lays its position
#   longest-game       the longest game the history keeps (5000 positions, made by
#                      mirvel-long-game, MIRVEL_LONG_GAME), opened from the command line and
#                      saved again with Ctrl+S, is the very same file: nothing was dropped
#   options-fit        the options dialog in English and in Hungarian: every label inside it,
#                      clear of the track bars, showing its text (where the screen reader finds
#                      them on the screenshot)
#   status-line-heard  with "Állapotsor" kept in the settings, a screen reader hears the status
#                      line tell the hint, why a pit cannot be played, and whose turn it is
#   demo-stops         "Bemutató": the master plays both rows on its own, the title saying so,
#                      until a key, which plays nothing; then the board stands still
#   statistics-counted a game of a ball a pit against the computer, played to its end: the
#                      statistics window shows it in the row of the degree, as a screen reader
#                      reads its table
#   quiet-without-sound  with no sound server to answer (with-xvfb.sh names one that is not
#                      there), a move played and the window closed: standard error holds the
#                      game's own lines alone; Qt's sound backend says its lines only where
#                      QT_LOGGING_RULES turns on their category, mirvel.sound.backend
#   language           the desktop's language (LANG): English menus, title and board for
#                      en_US, Hungarian for C and hu_HU, as a screen reader reads them;
#                      "Nyelv" › "English" mid-game keeps the move played and the choice
# With QT_SCALE_FACTOR=2 (and a screen large enough, MIRVEL_XVFB_SCREEN) the program draws
# two device pixels per window pixel, and the board is compared with the 2x picture.
# PROGRAM is the built program (its folder holds the pictures and sounds), XPROBE the helper
# of tests/support/xprobe, DATA the folder with the original pictures to compare with, A11YPROBE the
# helper of tests/support/a11yprobe.
set -eu

case_name=$1
program=$(realpath "$2")
xprobe=$(realpath "$3")
data=$(realpath "$4")
a11yprobe=$(realpath "$5")
folder=$(dirname "$program")

. "$(dirname "$0")/../support/game-driver.sh"
. "$(dirname "$0")/../support/accessibility.sh"
helpers=""  # the process ids of the buses and listeners a case starts
stop_helpers() {
    for pid in $helpers; do
        kill "$pid" 2>/dev/null || true
    done
}
trap 'stop_game; stop_helpers; end_driver' EXIT
tab=$(printf '\t')

# Waits up to 5 s for the line among what the screen reader has heard.
heard() {
    for _ in $(seq 100); do
        grep -qxF "$1" "$work/heard" && return 0
        sleep 0.05
    done
    return 1
}

write_settings ComputerPlayerIndex=-1  # two human players

# Waits up to 5 s for every line given among the accessible objects of the running game.
until_readable() {
    for _ in $(seq 50); do
        "$a11yprobe" tree >"$work/tree" || fail "cannot read the accessible objects"
        missing=""
        for line in "$@"; do
            grep -qxF "$line" "$work/tree" || missing="$line"
        done
        [ -z "$missing" ] && return 0
        sleep 0.1
    done
    echo "no \"$missing\" among the accessible objects: $(cat "$work/tree")"
    return 1
}

# Waits up to 5 s for every line given to begin a line among the accessible objects of the
# running game (ROLE<TAB>NAME<TAB> and its states).
readable() {
    for _ in $(seq 50); do
        "$a11yprobe" tree >"$work/tree" || fail "cannot read the accessible objects"
        missing=""
        for line in "$@"; do
            cut -f1,2 "$work/tree" | sed "s/\$/$tab/" | grep -qxF "$line" || missing="$line"
        done
        [ -z "$missing" ] && return 0
        sleep 0.1
    done
    fail "no \"$missing\" among the accessible objects: $(cut -c1-300 "$work/tree")"
}

# Whether the window's middle is the screen's, give or take a pixel.
centred_on_screen() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/box_/')"
    screen=$(xdotool getdisplaygeometry)
    dx=$((box_X + box_WIDTH / 2 - ${screen% *} / 2))
    dy=$((box_Y + box_HEIGHT / 2 - ${screen#* } / 2))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# Grabs the window as NAME until its board (the client area) is the one of the screenshot
# REFERENCE, for at most 3 s; with "no" as the third argument, until it is not. Whether it came.
until_board_is() {
    for _ in $(seq 60); do
        grab "$window" "$1"
        if "$xprobe" same "$work/$1.png" 0 "$menu" "$2" 0 "$menu" 913 313 >/dev/null; then
            [ "${3:-}" != no ] && return 0
        else
            [ "${3:-}" = no ] && return 0
        fi
        sleep 0.05
    done
    return 1
}

# Grabs the window as NAME until the board has stood still for a second (longer than any
# stillness within a move: a ball rolls for at least 14 of its 20 ticks, the computer pauses for
# half a second).
until_still() {
    grab "$window" "$1"
    for _ in $(seq 5); do
        sleep 1
        cp "$work/$1.png" "$work/$1-before.png"
        grab "$window" "$1"
        "$xprobe" same "$work/$1.png" 0 "$menu" "$work/$1-before.png" 0 "$menu" 913 313 >/dev/null && return 0
    done
    fail "the board does not stand still"
}

# A click on pit 0 empties it (the move sows one ball each 0.8 s: soon pit 0 shows only the
# board); then closing the window ends the program cleanly.
click_empties_pit_0_and_close() {
    click_pit 0
    until_board_shows 3 moving 123 178 74 100 || fail "pit 0 still shows balls after the click"
    close_window 5 "closing did not end the program cleanly"
}

kept=$XDG_DATA_HOME/Quildar/Mirvel

# Waits until the program has kept a game of its own, a file newer than $work/started (which the
# case touches before it starts the program): it has read the game the last run kept then, and
# something has been played.
kept_written() {
    for _ in $(seq 100); do
        [ -n "$(find "$kept" -name 'kept-*.mirvel' -newer "$work/started" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    fail "the program keeps no game of its own: $(ls -l "$kept" 2>&1)"
}

# Esc, and again while the board goes on moving: the computer's answer comes at its pace after
# the human's move that Esc finished, and Esc finishes each of its moves. Grabs the board as
# NAME once it has stood still for a second.
esc_until_still() {
    for _ in $(seq 30); do
        xdotool windowfocus --sync "$window" key Escape
        sleep 0.3
        grab "$window" "$1-before"
        sleep 1
        grab "$window" "$1"
        "$xprobe" same "$work/$1.png" 0 "$menu" "$work/$1-before.png" 0 "$menu" 913 313 >/dev/null && return 0
    done
    fail "the board does not stand still"
}

# Plays a move of six balls from pit 2 (the last lands in pit 8, the other player's turn), at
# once with Esc, and grabs the board standing still as NAME.
play_pit_2() {
    click_pit 2
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    until_still "$1"
}

# The lines of "Lépések" as the screen reader reads them, one a line, in $work/lines (the
# board's marked with a "*" before it); and the moves of the game the program keeps, "pit
# player computer" one a line, in $work/moves, in the order they were played.
read_lines() {
    "$a11yprobe" tree >"$work/tree" || fail "cannot read the accessible objects"
    grep "^list item$tab" "$work/tree" | cut -f2 | sed 's/^\(.*\) (ez az állás van a táblán)$/*\1/' >"$work/lines"
}
read_kept_moves() {
    file=$(find "$kept" -name 'kept-*.mirvel' | head -n 1)
    [ -n "$file" ] || fail "no game kept"
    grep -o '"moves":\[[][0-9,]*\]' "$file" | grep -o '\[[0-9]*,[01],[01]\]' | tr -d '[]' | tr ',' ' ' >"$work/moves"
}

# Whether the lines of the moves are the moves kept, in order: the number, the player (the
# computer's marked), the pit as the keys count it, and "újra lép" exactly where the same player
# plays the next move; the board's line is the last.
lines_are_the_moves() {
    read_lines
    read_kept_moves
    grep -v '^\*\?Új játék$' "$work/lines" | sed 's/^\*//' >"$work/move-lines"
    [ "$(wc -l <"$work/move-lines")" = "$(wc -l <"$work/moves")" ] || return 1
    [ -s "$work/moves" ] || return 1
    tail -n 1 "$work/lines" | grep -q '^\*' || return 1
    number=0
    previous=""
    while read -r pit player computer; do
        if [ -n "$previous" ]; then
            again=no
            [ "$player" = "$previous_player" ] && again=yes
            check_line "$previous" "$again" || return 1
        fi
        number=$((number + 1))
        mark=""
        [ "$computer" = 1 ] && mark=" (számítógép)"
        previous="$number. Játékos $((player + 1))$mark: $((pit % 6 + 1)). gödör, "
        previous_player=$player
    done <"$work/moves"
    check_line "$previous" any
}
# Whether line NUMBER of the moves begins so and ends in "újra lép" as the second argument says
# (yes, no, or any).
check_line() {
    line=$(sed -n "$(echo "$1" | cut -d. -f1)p" "$work/move-lines")
    case $line in "$1"*) ;; *) echo "line \"$line\" is not \"$1…\"" >&2; return 1 ;; esac
    [ "$2" = any ] && return 0
    case $line in *" – újra lép") [ "$2" = yes ] ;; *) [ "$2" = no ] ;; esac || { echo "line \"$line\": again is $2" >&2; return 1; }
}

# Waits up to 5 s for standard error to hold the text; whether it came.
said() {
    for _ in $(seq 100); do
        grep -qF "$1" "$work/stderr" && return 0
        sleep 0.05
    done
    return 1
}

case $case_name in
shows-the-board)
    start_game "$folder"
    main_window
    board_shows shown 460 0 300 30 || fail "the top edge is not the board picture"
    board_shows shown 17 48 80 220 || fail "the empty store 1 is not its piece of the board"
    board_shows shown 123 178 74 100 && fail "pit 0 shows no balls"
    board_shows shown 720 38 74 100 && fail "pit 6 shows no balls"
    # Where the counts go when asked for, the board shows as it is: above the top row, below
    # the bottom row.
    board_shows shown 122 20 672 17 || fail "something is drawn above the top row"
    board_shows shown 123 279 671 17 || fail "something is drawn below the bottom row"
    close_window 5 "closing did not end the program cleanly"
    ;;
click-moves-balls)
    start_game "$folder"
    main_window
    click_empties_pit_0_and_close
    ;;
close-mid-move)
    start_game "$folder"
    main_window
    click_pit 0
    sleep 0.5  # the six balls take 4.8 s
    close_window 2 "closing in the middle of a move"
    ;;
close-while-thinking)
    # The computer opens at degree 6 (a hand-edited file): a search of up to a quarter of a
    # second on its thread, then its pause. Closed at once, or a little later, while it thinks,
    # the program ends within a second.
    write_settings ComputerPlayerIndex=0 ComputerPlayerDegree=6
    for delay in 0 0.1 0.2; do
        start_game "$folder"
        main_window
        sleep "$delay"
        close_window 1 "closing $delay s after the window showed, while the computer thinks"
    done
    ;;
options-persist)
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/before.png"
    # "Beállítások" is the second command of the menu bar, right of "Új játék".
    xdotool mousemove --window "$window" 95 $menu_y click 1
    dialog=$(window_named "Beállítások") || fail "no options dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "Anna"
    xdotool key Return
    for _ in $(seq 100); do
        grep -q '^Name0=Anna$' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" && break
        sleep 0.05
    done
    grep -q '^Name0=Anna$' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" ||
        fail "the name is not in the settings: $(cat "$XDG_CONFIG_HOME/Quildar/Mirvel.conf")"
    close_window 5 "closing"

    start_game "$folder"
    main_window
    # Player 0's label, bottom right, no longer shows the default name.
    "$xprobe" same "$work/shown.png" 790 $((289 + menu)) "$work/before.png" 790 $((289 + menu)) 119 18 >/dev/null &&
        fail "the label shows the old name at the next start"
    "$xprobe" close "$window"
    await_exit 5
    grep -q '^Name0=Anna$' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" || fail "the second start lost the name"
    ;;
master-chosen)
    # "Beállítások": the second box (the computer plays player 2) and "Mester", the stop of the
    # tab order after the track bars, which greys the strength's track bar; "Ok" keeps both.
    start_game "$folder"
    main_window
    xdotool mousemove --window "$window" 95 $menu_y click 1
    dialog=$(window_named "Beállítások") || fail "no options dialog"
    xdotool windowfocus --sync "$dialog" key Tab Tab Tab space Tab Tab Tab Tab Tab space
    sleep 0.2
    grab "$dialog" options
    xdotool key Return
    window_gone "$dialog" || fail "the options dialog stays open"
    settings=$XDG_CONFIG_HOME/Quildar/Mirvel.conf
    for line in ComputerPlayerMaster=1 ComputerPlayerIndex=1; do
        for _ in $(seq 100); do
            grep -qx "$line" "$settings" && break
            sleep 0.05
        done
        grep -qx "$line" "$settings" || fail "the settings have no $line: $(cat "$settings")"
    done
    # The master answers the human's move: the top row changes, on the computer's thread.
    grab "$window" before
    click_pit 2
    sleep 0.3
    esc_until_still answered
    "$xprobe" same "$work/answered.png" 122 $((38 + menu)) "$work/before.png" 122 $((38 + menu)) 672 100 >/dev/null &&
        fail "the computer did not answer"
    close_window 5 "closing"
    ;;
debug-window)
    printf '[General]\nDebugFlags=Ball=1;\n[ProgramOptions]\nComputerPlayerIndex=-1\n' >"$XDG_CONFIG_HOME/Quildar/Mirvel.conf"
    start_game "$folder"
    debug=$(window_named DebugForm) || fail "no debug window; error output: $(cat "$work/stderr")"
    # Without a window manager both windows open at the top left: put the debug window below.
    xdotool windowmove --sync "$debug" 0 345
    main_window
    grab "$debug" quiet
    click_pit 0
    shown=""
    for _ in $(seq 60); do
        grab "$debug" logging
        "$xprobe" same "$work/logging.png" 0 0 "$work/quiet.png" 0 0 600 200 >/dev/null || { shown=yes; break; }
        sleep 0.05
    done
    [ -n "$shown" ] || fail "the debug window shows no messages during the move"
    close_window 5 "closing the main window"
    ;;
resized-plays)
    start_game "$folder"
    main_window
    # Without a window manager the window takes the size it is given.
    xdotool windowsize --sync "$window" $((913 * scale * 2)) $((313 * scale * 2 + menu))
    scale=$((scale * 2))
    board_picture=$data/mirvel@${scale}x.jpg
    until_board_shows 5 large 400 140 110 36 || fail "the board is not shown twice as large"
    board_shows large 17 48 80 220 || fail "the empty store 1 is not its piece of the 2x board"
    click_empties_pit_0_and_close
    ;;
missing-picture)
    # A copy of the program in a tree laid out as installed, its data folder without the
    # board picture, started from an empty folder.
    tree=$(realpath "$work")/prefix
    shared=$tree/bin/${MIRVEL_DATA_FROM_PROGRAM:-../share/mirvel}
    mkdir -p "$work/elsewhere" "$tree/bin" "$shared"
    shared=$(realpath "$shared")
    cp "$program" "$tree/bin/"
    cp "$data/blue.jpg" "$data/yellow.jpg" "$data/red.jpg" "$data/green.jpg" "$data/pop.wav" "$data/cling.wav" "$shared/"
    program=$tree/bin/mirvel
    start_game "$work/elsewhere"
    box=$(window_named Mirvel) || fail "no error box; error output: $(cat "$work/stderr")"
    centred_on_screen "$box" || fail "the error box is not in the middle of the screen: $(xdotool getwindowgeometry "$box")"
    for tried in "$(realpath "$work/elsewhere")" "$tree/bin" "$shared"; do
        grep -qF "$tried/mirvel.jpg" "$work/stderr" || fail "the error output does not name $tried/mirvel.jpg: $(cat "$work/stderr")"
    done
    "$xprobe" close "$box"
    await_exit 5
    [ "$status" != running ] || fail "the program goes on after its error box was closed"
    [ "$status" != 0 ] || fail "a missing picture ended with exit status 0"
    ;;
escape-skips)
    write_settings ComputerPlayerIndex=1
    start_game "$folder"
    main_window
    click_pit 2  # six balls into pits 3 .. 8: then the computer answers from its row, 6 .. 11
    sleep 0.3  # the six balls take 4.8 s
    xdotool windowfocus --sync "$window" key Escape
    grab "$window" skipped
    board_shows skipped 330 178 74 100 || fail "pit 2 shows balls after Esc"
    for pit in 3 4 5 6 7 8 9 10 11; do
        pit_box "$pit"
        board_shows skipped "$left" "$top" 74 100 && fail "pit $pit is empty just after Esc: the answer came with the move"
    done
    # The computer searches, pauses half a second on its pit and takes its balls out.
    answered=""
    for _ in $(seq 100); do
        grab "$window" answering
        for pit in 6 7 8 9 10 11; do
            pit_box "$pit"
            board_shows answering "$left" "$top" 74 100 && answered=$pit
        done
        [ -n "$answered" ] && break
        sleep 0.05
    done
    [ -n "$answered" ] || fail "the computer does not answer by itself after Esc"
    esc_until_still answered
    click_pit 0
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    close_window 2 "Esc and closing at once"
    ;;
counts-shown)
    write_settings ComputerPlayerIndex=-1 ShowBallCounts=1
    start_game "$folder"
    main_window
    # A count above pit 6 (top row), below pit 1 (bottom row) and above store 1.
    board_shows shown 720 21 74 16 && fail "no count above pit 6"
    board_shows shown 226 279 74 16 && fail "no count below pit 1"
    board_shows shown 17 31 80 16 && fail "no count above store 1"
    click_pit 0
    # The first ball falls into pit 1 at once: its count turns from 6 to 7.
    changed=""
    for _ in $(seq 60); do
        grab "$window" moving
        "$xprobe" same "$work/moving.png" 226 $((279 + menu)) "$work/shown.png" 226 $((279 + menu)) 74 16 >/dev/null ||
            { changed=yes; break; }
        sleep 0.05
    done
    [ -n "$changed" ] || fail "the count below pit 1 does not change when a ball falls in"
    "$xprobe" same "$work/moving.png" 720 $((21 + menu)) "$work/shown.png" 720 $((21 + menu)) 74 16 >/dev/null ||
        fail "the count above pit 6 changed, though no ball fell there"
    close_window 5 "closing"
    ;;
undo-redo)
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/start.png"
    click_pit 0  # six balls, the last into store 0: player 0 moves again
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    until_still played
    board_shows played 123 178 74 100 || fail "pit 0 still shows balls after the move"
    xdotool windowfocus --sync "$window" key ctrl+z
    until_board_is undone "$work/start.png" || fail "Ctrl+Z does not bring the board back as it was"
    board_shows undone 123 178 74 100 && fail "pit 0 is empty after Ctrl+Z"
    xdotool windowfocus --sync "$window" key ctrl+y
    until_board_is redone "$work/played.png" || fail "Ctrl+Y does not bring the move back"
    board_shows redone 123 178 74 100 || fail "pit 0 shows balls after Ctrl+Y"
    close_window 5 "closing"
    ;;
undo-computer)
    write_settings ComputerPlayerIndex=1
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/start.png"
    click_pit 2  # six balls: the last lands in pit 8 and the computer answers
    sleep 0.3
    esc_until_still played
    xdotool windowfocus --sync "$window" key ctrl+z
    until_board_is undone "$work/start.png" || fail "Ctrl+Z does not take back the move and the answer"
    sleep 1.5  # a computer that played by itself would have dropped a ball by now
    until_board_is later "$work/start.png" || fail "the board changes after Ctrl+Z"
    xdotool windowfocus --sync "$window" key ctrl+shift+z
    until_board_is redone "$work/played.png" || fail "Ctrl+Shift+Z does not bring the move and the answer back"
    close_window 5 "closing"
    ;;
saved-game)
    write_settings ComputerPlayerIndex=1
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/start.png"
    click_pit 2
    sleep 0.3
    esc_until_still played
    xdotool windowfocus --sync "$window" key ctrl+s
    dialog=$(window_named "Mentés") || fail "Ctrl+S opens no save dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "$work/kept"
    xdotool key Return
    for _ in $(seq 100); do
        [ -s "$work/kept.mirvel" ] && break
        sleep 0.05
    done
    [ -s "$work/kept.mirvel" ] || fail "no game file saved"
    close_window 5 "closing"

    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key ctrl+o
    dialog=$(window_named "Megnyitás") || fail "Ctrl+O opens no dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "$work/kept.mirvel"
    xdotool key Return
    until_board_is opened "$work/played.png" || fail "the opened game is not the one saved"
    close_window 5 "closing"

    # The game was saved with the computer as player 1: opened from the command line, it makes
    # that the setting again, written once the board is on the screen.
    write_settings ComputerPlayerIndex=-1
    start_game "$work" kept.mirvel
    main_window
    until_board_is opened "$work/played.png" || fail "mirvel kept.mirvel does not open the game"
    settings=$XDG_CONFIG_HOME/Quildar/Mirvel.conf
    for _ in $(seq 40); do
        grep -q '^ComputerPlayerIndex=1$' "$settings" && break
        sleep 0.05
    done
    grep -q '^ComputerPlayerIndex=1$' "$settings" ||
        fail "the opened game's settings are not written: $(cat "$settings")"
    "$xprobe" close "$window"
    await_exit 5

    # A name that is not UTF-8: "játék" in Latin-2, as an old disk may hold it, after the
    # UTF-8 of U+FEFF (a byte order mark elsewhere, a character of the name here).
    latin2=$(printf '\357\273\277j\341t\351k.mirvel')
    cp "$work/kept.mirvel" "$work/$latin2"
    start_game "$work" "$latin2"
    main_window
    until_board_is opened "$work/played.png" || fail "a name that is not UTF-8 does not open the game: $(cat "$work/stderr")"
    "$xprobe" close "$window"
    await_exit 5

    echo "not a game" >"$work/bad.mirvel"
    start_game "$work" bad.mirvel
    box=$(window_named "Megnyitás") || fail "no box for a file that is not a game"
    centred_on_screen "$box" || fail "the box of the start is not in the middle of the screen: $(xdotool getwindowgeometry "$box")"
    xdotool windowfocus --sync "$box" key Return
    main_window
    board_shows shown 123 178 74 100 && fail "no new game after the box"
    close_window 5 "closing"
    ;;
keys-play)
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key 1
    until_board_shows 3 moving 123 178 74 100 || fail "pit 0 still shows balls after the key 1"
    # In the middle of the move 3 is dropped: once Esc has ended the move, pit 2 still holds
    # its balls (and the one it gained).
    xdotool key 3
    sleep 0.2
    xdotool key Escape
    sleep 0.3
    grab "$window" after
    board_shows after 330 178 74 100 && fail "the key 3 pressed during the move was played"
    # The move ended in player 0's store: he plays again, and 3 plays pit 2.
    xdotool key 3
    sleep 0.5
    grab "$window" third
    board_shows third 330 178 74 100 || fail "the key 3 did not play pit 2 after the move"
    xdotool key ctrl+q
    ends_cleanly 2 "Ctrl+Q in the middle of a move"
    ;;
quiet-without-sound)
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key 1
    until_board_shows 3 moving 123 178 74 100 || fail "pit 0 still shows balls after the key 1"
    sleep 1  # the first balls' sounds are asked for, in vain
    close_window 5 "closing after a move without a sound server"
    other=$(grep -v '^mirvel: ' "$work/stderr" || true)
    [ -z "$other" ] || fail "standard error holds lines that are not the game's own: $other"
    # The backend's lines are there to be asked for: the same start with their category on
    # says them, as Qt wrote them.
    run_as="env QT_LOGGING_RULES=mirvel.sound.backend=true"
    start_game "$folder"
    run_as=""
    main_window
    xdotool windowfocus --sync "$window" key 1
    for _ in $(seq 100); do
        grep -q '^PulseAudioService: ' "$work/stderr" && break
        sleep 0.05
    done
    grep -q '^PulseAudioService: ' "$work/stderr" || fail "QT_LOGGING_RULES did not bring the sound backend's lines back"
    close_window 5 "closing with the sound backend's lines asked for"
    ;;
keys-reach-menus)
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key F1
    rules=$(window_named "Szabályok") || fail "F1 shows no rules"
    "$xprobe" close "$rules"
    window_gone "$rules" || fail "the rules window does not close"
    for keys in "F10 Right Return" "alt Right Return"; do
        xdotool windowfocus --sync "$window" key $keys
        dialog=$(window_named "Beállítások") || fail "$keys: no options dialog"
        xdotool windowfocus --sync "$dialog" key Escape
        window_gone "$dialog" || fail "Esc does not close the options dialog"
    done
    xdotool windowfocus --sync "$window" key alt+s s
    rules=$(window_named "Szabályok") || fail "Alt+S, S shows no rules"
    xdotool windowfocus --sync "$window" key ctrl+q
    ends_cleanly 5 "Ctrl+Q"
    ;;
title-tells-the-turn)
    start_game "$folder"
    main_window
    title_is "Mirvel – Játékos 1 lép" || fail "the title at the start: $(xdotool getwindowname "$window")"
    click_pit 0  # six balls, the last into store 0: player 0 moves again
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    title_is "Mirvel – Játékos 1 újra lép" || fail "the title after an extra turn: $(xdotool getwindowname "$window")"
    click_pit 1  # seven balls: pits 2 .. 8, the turn passes
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    title_is "Mirvel – Játékos 2 lép" || fail "the title after the turn passed: $(xdotool getwindowname "$window")"
    close_window 5 "closing"

    write_settings ComputerPlayerIndex=0  # the computer opens the game, for seconds
    start_game "$folder"
    main_window
    title_is "Mirvel – Játékos 1 (számítógép) lép" || fail "the computer's title: $(xdotool getwindowname "$window")"
    close_window 5 "closing in the computer's move"

    # The second player begins as the settings file has it, a human or the computer.
    for computer in -1 1; do
        write_settings ComputerPlayerIndex=$computer FirstPlayer=1
        start_game "$folder"
        main_window
        expected="Mirvel – Játékos 2 lép"
        [ "$computer" = 1 ] && expected="Mirvel – Játékos 2 (számítógép) lép"
        title_is "$expected" || fail "FirstPlayer=1, the title at the start: $(xdotool getwindowname "$window")"
        close_window 5 "closing"
    done
    ;;
last-move-marked)
    mark=$(printf '%02x%02x%02x' 110 215 255)  # the mark's colour, drawn exactly by its dashes
    # The mark's pixels in a pit's box of the screenshot.
    marked() {
        pit_box "$2"
        "$xprobe" count "$work/$1.png" $((left * scale)) $((top * scale + menu)) $((74 * scale)) $((100 * scale)) "$mark"
    }
    for setting in default on; do
        if [ "$setting" = on ]; then
            write_settings ComputerPlayerIndex=-1 MarkLastMove=1
        else
            write_settings ComputerPlayerIndex=-1
        fi
        start_game "$folder"
        main_window
        click_pit 0  # six balls, the last into store 0: player 0 moves again
        sleep 0.3
        xdotool windowfocus --sync "$window" key Escape
        until_still first
        for pit in 0 1 2 3 4 5 6 7 8 9 10 11; do
            count=$(marked first "$pit")
            if [ "$setting" = on ] && [ "$pit" = 0 ]; then
                [ "$count" -gt 40 ] || fail "the pit played is not marked: $count pixels"
            else
                [ "$count" -lt 5 ] || fail "pit $pit is marked ($count pixels) with the mark $setting"
            fi
        done
        [ "$setting" = on ] || { close_window 5 "closing"; continue; }
        click_pit 1  # the next move takes the mark
        sleep 0.3
        xdotool windowfocus --sync "$window" key Escape
        until_still second
        [ "$(marked second 0)" -lt 5 ] || fail "the mark stays on pit 0 after the next move"
        [ "$(marked second 1)" -gt 40 ] || fail "pit 1, played next, is not marked"
        close_window 5 "closing"
    done
    ;;
hint-marked)
    hint=$(printf '%02x%02x%02x' 60 200 100)  # the hint's ring, opaque
    # The hint's pixels in a pit's box of the screenshot.
    hinted() {
        pit_box "$2"
        "$xprobe" count "$work/$1.png" $((left * scale)) $((top * scale + menu)) $((74 * scale)) $((100 * scale)) "$hint"
    }
    # Sets marked to the pits of the screenshot that show the hint.
    hinted_pits() {
        marked=""
        for pit in 0 1 2 3 4 5 6 7 8 9 10 11; do
            [ "$(hinted "$1" "$pit")" -gt 40 ] && marked="$marked $pit"
        done
        marked=${marked# }
    }
    start_game "$folder"
    main_window
    grab "$window" before
    hinted_pits before
    [ -z "$marked" ] || fail "pits $marked show the hint before it is asked for"
    xdotool windowfocus --sync "$window" key ctrl+t
    for _ in $(seq 60); do
        grab "$window" hinted
        hinted_pits hinted
        [ -n "$marked" ] && break
        sleep 0.05
    done
    case $marked in
    [0-5]) ;;
    *) fail "Ctrl+T marks pits \"$marked\", not one pit of player 1 to move" ;;
    esac
    click_pit "$marked"
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    until_still played
    hinted_pits played
    [ -z "$marked" ] || fail "the hint stays on pits $marked after the move"
    close_window 5 "closing"
    ;;
wide-margins)
    start_game "$folder"
    main_window
    # Without a window manager a maximised window is a resize: as large as the screen. The
    # board then fills its width and leaves bands above and below it.
    screen=$(xdotool getdisplaygeometry)
    xdotool windowsize --sync "$window" ${screen% *} ${screen#* }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    until_still wide
    edge=$("$xprobe" edge "$data/mirvel.jpg")
    white="255 255 255"
    for spot in "2 $((menu + 2))" "$((WIDTH / 2)) $((menu + 20))" "$((WIDTH - 3)) $((HEIGHT - 3))" "$((WIDTH / 3)) $((HEIGHT - 20))"; do
        shown=$("$xprobe" colour "$work/wide.png" $spot)
        [ "$shown" != "$white" ] || fail "white beside the board at $spot"
        set -- $shown $edge
        for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
            [ "${d#-}" -le 2 ] || fail "the margin at $spot is $shown, not the board's edge $edge"
        done
    done
    close_window 5 "closing"
    ;;
rules-fit)
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key F1
    rules=$(window_named "Szabályok") || fail "F1 shows no rules"
    eval "$(xdotool getwindowgeometry --shell "$rules" | sed 's/^/rules_/')"
    screen=$(xdotool getdisplaygeometry)
    [ "$rules_X" -ge 0 ] && [ "$rules_Y" -ge 0 ] && [ $((rules_X + rules_WIDTH)) -le "${screen% *}" ] &&
        [ $((rules_Y + rules_HEIGHT)) -le "${screen#* }" ] ||
        fail "the rules window does not lie on the screen of $screen: $(xdotool getwindowgeometry "$rules")"
    grab "$rules" rules-top
    xdotool windowfocus --sync "$rules" key Next
    scrolled=""
    for _ in $(seq 40); do
        grab "$rules" rules-scrolled
        "$xprobe" same "$work/rules-scrolled.png" 0 0 "$work/rules-top.png" 0 0 "$rules_WIDTH" "$rules_HEIGHT" >/dev/null ||
            { scrolled=yes; break; }
        sleep 0.05
    done
    [ -n "$scrolled" ] || fail "Page Down does not scroll the rules"
    xdotool key Escape
    window_gone "$rules" || fail "Esc does not close the rules window"
    xdotool windowfocus --sync "$window" key ctrl+q
    ends_cleanly 5 "Ctrl+Q"
    ;;
screen-reader)
    # The buses of a desktop session, of its own, with a screen reader said to run before the
    # game starts.
    start_accessibility
    start_game "$folder"
    main_window
    "$a11yprobe" tree >"$work/tree" || fail "cannot read the accessible objects"
    for line in "push button${tab}Játékos 1, 1. gödör, 6 golyó${tab}enabled" \
                "push button${tab}Játékos 2, 6. gödör, 6 golyó${tab}" \
                "label${tab}Játékos 1 tára, 0 golyó${tab}enabled" "label${tab}Játékos 2 tára, 0 golyó${tab}enabled"; do
        grep -qxF "$line" "$work/tree" || fail "no \"$line\" among the accessible objects: $(cat "$work/tree")"
    done
    "$a11yprobe" listen 30 >"$work/heard" 2>&1 &
    helpers="$helpers $!"
    heard listening || fail "the listener does not listen: $(cat "$work/heard")"
    xdotool windowfocus --sync "$window" key Right
    heard "focus${tab}Játékos 1, 2. gödör, 6 golyó" || fail "the mark's move was not told: $(cat "$work/heard")"
    # Pit 1 sows into pits 2 .. 7; the turn passes to player 2, and the mark with it.
    xdotool key Return
    sleep 0.3
    xdotool key Escape
    for line in "name${tab}Játékos 1, 2. gödör, 0 golyó" "name${tab}Játékos 1, 6. gödör, 7 golyó" \
                "name${tab}Játékos 2, 2. gödör, 7 golyó" "focus${tab}Játékos 2, 1. gödör, 7 golyó"; do
        heard "$line" || fail "the reader did not hear \"$line\": $(cat "$work/heard")"
    done
    # The hint: the reader hears the pit's name with the hint in it.
    xdotool key ctrl+t
    told=""
    for _ in $(seq 100); do
        told=$(grep -x "focus${tab}Játékos 2, [1-6]\. gödör, [0-9]* golyó, tipp" "$work/heard") && break
        sleep 0.05
    done
    [ -n "$told" ] || fail "the reader was not told the hint: $(cat "$work/heard")"
    xdotool key ctrl+q
    ends_cleanly 5 "Ctrl+Q"
    ;;
language)
    # The desktop's language as LANG gives it (LANGUAGE and LC_ALL unset; LC_CTYPE a locale
    # this machine has): English for en_US, Hungarian for C and hu_HU, read as a screen reader
    # reads the menu bar and the board.
    start_accessibility
    for lang in en_US.UTF-8 C hu_HU.UTF-8; do
        run_as="env -u LANGUAGE -u LC_ALL LANG=$lang LC_CTYPE=C.UTF-8"
        start_game "$folder"
        main_window
        if [ "$lang" = en_US.UTF-8 ]; then
            said=$(until_readable "menu item${tab}New Game${tab}enabled" "menu item${tab}Options${tab}enabled" \
                                  "menu item${tab}Game${tab}enabled" "menu item${tab}View${tab}enabled" \
                                  "menu item${tab}Help${tab}enabled" "push button${tab}Player 1, pit 1, 6 balls${tab}enabled") ||
                fail "LANG=$lang: $said"
            [ "$(xdotool getwindowname "$window")" = "Mirvel – Player 1 to move" ] ||
                fail "LANG=$lang: the title is $(xdotool getwindowname "$window")"
        else
            said=$(until_readable "menu item${tab}Új játék${tab}enabled" "menu item${tab}Beállítások${tab}enabled" \
                                  "menu item${tab}Játszma${tab}enabled" "menu item${tab}Nézet${tab}enabled" \
                                  "menu item${tab}Súgó${tab}enabled" "push button${tab}Játékos 1, 1. gödör, 6 golyó${tab}enabled") ||
                fail "LANG=$lang: $said"
        fi
        [ "$lang" = hu_HU.UTF-8 ] && break
        xdotool windowfocus --sync "$window" key ctrl+q
        ends_cleanly 5 "LANG=$lang, Ctrl+Q"
    done
    # Mid-game, on a Hungarian desktop, "Nézet" › "Nyelv" › "English" from the keyboard: the
    # menus, the title and the board's texts are English at once, the move played stays, and
    # the choice is kept for the next start.
    click_pit 0
    until_readable "push button${tab}Játékos 1, 1. gödör, 0 golyó${tab}" "label${tab}Játékos 1 tára, 1 golyó${tab}enabled" >/dev/null ||
        fail "the move did not sow"
    xdotool windowfocus --sync "$window" key alt+n
    sleep 0.3
    xdotool key y
    sleep 0.3
    xdotool key e
    said=$(until_readable "menu item${tab}New Game${tab}enabled" "push button${tab}Player 1, pit 1, 0 balls${tab}" \
                          "push button${tab}Player 1, pit 3, 7 balls${tab}enabled") || fail "after English: $said"
    [ "$(xdotool getwindowname "$window")" = "Mirvel – Player 1 moves again" ] ||
        fail "after English the title is $(xdotool getwindowname "$window")"
    grep -qx 'Language=2' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" || fail "the choice is not kept: $(cat "$XDG_CONFIG_HOME/Quildar/Mirvel.conf")"
    grab "$window" english
    xdotool key ctrl+q
    ends_cleanly 5 "English, Ctrl+Q"
    ;;
named-pipes)
    # A copy of the program with its data beside it, started from a folder of its own: the
    # pictures are looked for there first, then beside the program.
    mkdir "$work/game" "$work/here"
    cp "$program" "$folder"/*.jpg "$folder"/*.wav "$folder"/*.so "$work/game/"
    program=$work/game/$(basename "$program")
    mkfifo "$work/here/mirvel.jpg"
    rm "$work/game/pop.wav" "$work/game/cling.wav"
    mkfifo "$work/game/pop.wav" "$work/game/cling.wav"
    start_game "$work/here"
    main_window  # the board picture beside the program, past the pipe
    click_pit 0
    until_board_shows 3 moving 123 178 74 100 || fail "pit 0 still shows balls after the click (the sounds are pipes)"
    close_window 2 "sounds that are pipes"

    rm "$work/game/mirvel.jpg"
    mkfifo "$work/game/mirvel.jpg"
    start_game "$work/here"
    box=$(window_named Mirvel) || fail "no error box; error output: $(cat "$work/stderr")"
    grep -q "mirvel.jpg" "$work/stderr" || fail "the error output does not name mirvel.jpg: $(cat "$work/stderr")"
    "$xprobe" close "$box"
    await_exit 5
    [ "$status" != running ] && [ "$status" != 0 ] || fail "a board picture that is a pipe everywhere: exit status $status"
    ;;
two-windows)
    settings=$XDG_CONFIG_HOME/Quildar/Mirvel.conf
    # Waits for the line in the settings file.
    settings_say() {
        for _ in $(seq 100); do
            grep -qxF "$1" "$settings" && return 0
            sleep 0.05
        done
        fail "$2: the settings file has no line $1: $(cat "$settings")"
    }
    # Confirms the options of the window, changing the name in the field reached with the keys
    # given (none for the first player's).
    confirm_options() {
        xdotool windowfocus --sync "$1" key F10 Right Return
        dialog=$(window_named "Beállítások") || fail "no options dialog"
        [ -n "$2" ] && xdotool windowfocus --sync "$dialog" key $2 ctrl+a type "$3"
        xdotool windowfocus --sync "$dialog" key Return
        window_gone "$dialog" || fail "the options dialog stays open"
    }
    start_game "$folder"
    main_window
    first=$window
    first_pid=$game_pid
    helpers="$helpers $first_pid"
    start_game "$folder"
    main_window
    second=$window
    second_pid=$game_pid
    xdotool windowmove --sync "$second" 0 300  # no window manager: both would be at the top left

    game_pid=$first_pid
    confirm_options "$first" "ctrl+a" "Anna"
    settings_say "Name0=Anna" "the first program's name"
    game_pid=$second_pid
    confirm_options "$second" "Tab" "Bela"
    settings_say "Name1=Bela" "the second program's name"
    xdotool windowfocus --sync "$second" key alt+n h
    settings_say "SoundOn=0" "the second program's switch"
    game_pid=$first_pid
    confirm_options "$first" "" ""
    sleep 0.5
    for line in "Name0=Anna" "Name1=Bela" "SoundOn=0"; do
        settings_say "$line" "after both saved"
    done
    window=$first
    close_window 5 "closing the first"
    helpers=${helpers%" $first_pid"}  # ended and reaped: its number may be another's now
    game_pid=$second_pid
    window=$second
    close_window 5 "closing the second"
    ;;
read-only-settings)
    # Root writes any file: the program runs as "nobody", from a copy that user can reach.
    if [ "$(id -u)" = 0 ]; then
        chmod 755 "$work"
        mkdir "$work/game"
        cp "$program" "$folder"/*.jpg "$folder"/*.wav "$folder"/*.so "$work/game/"
        program=$work/game/$(basename "$program")
        folder=$work/game
        config=$work/home/config
        mkdir -p "$config" "$work/runtime"
        chmod 700 "$work/runtime"
        chown -R nobody:nogroup "$work/home" "$work/runtime"
        run_as="env HOME=$work/home XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$work/runtime
                setpriv --reuid=nobody --regid=nogroup --clear-groups"
    else
        config=$XDG_CONFIG_HOME
    fi
    settings=$config/Quildar/Mirvel.conf
    start_game "$folder"  # the first start: the default names
    main_window
    cp "$work/shown.png" "$work/default.png"
    "$xprobe" close "$window"
    await_exit 5

    $run_as sh -c "printf '[ProgramOptions]\nName0=Anna\nComputerPlayerIndex=-1\n' >'$settings' && chmod 444 '$settings'"
    cp "$settings" "$work/chosen.conf"
    start_game "$folder"
    main_window
    label() { "$xprobe" same "$work/$1.png" 790 $((289 + menu)) "$work/$2.png" 790 $((289 + menu)) 119 18 >/dev/null; }
    label shown default && fail "the settings that can be read were not loaded: player 0 has the default name"
    cp "$work/shown.png" "$work/anna.png"
    xdotool mousemove --window "$window" 95 $menu_y click 1
    dialog=$(window_named "Beállítások") || fail "no options dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "Bela"
    xdotool key Return
    said="nem írhatók a beállítások ide: $settings (Hozzáférés megtagadva)"  # "... (Permission denied)"
    for _ in $(seq 100); do
        grep -qF "$said" "$work/stderr" && break
        sleep 0.05
    done
    grep -qF "$said" "$work/stderr" ||
        fail "standard error does not say which file could not be written and why: $(cat "$work/stderr")"
    cmp -s "$settings" "$work/chosen.conf" || fail "the read-only file was changed: $(cat "$settings")"
    grab "$window" bela
    label bela anna && fail "the confirmed name is not shown"
    label bela default && fail "the confirmed name is not shown"
    close_window 5 "closing"
    ;;
new-game-undo)
    start_game "$folder"
    main_window
    play_pit_2 played
    xdotool windowfocus --sync "$window" key ctrl+n
    until_board_is changed "$work/played.png" no || fail "Ctrl+N does not start a new game"
    until_still fresh
    board_shows fresh 330 178 74 100 && fail "pit 2 is empty in the new game"
    xdotool windowfocus --sync "$window" key ctrl+z
    until_board_is undone "$work/played.png" || fail "Ctrl+Z after Ctrl+N does not bring the played game back"
    xdotool windowfocus --sync "$window" key ctrl+y
    until_board_is redone "$work/fresh.png" || fail "Ctrl+Y does not bring the new game back"
    close_window 5 "closing"
    ;;
kept-game)
    for how in close TERM HUP; do
        start_game "$folder"
        main_window
        play_pit_2 "played-$how"
        case $how in
        close) close_window 5 "closing" ;;
        *) kill -"$how" "$game_pid" && ends_cleanly 5 "SIG$how" ;;
        esac
        start_game "$folder"
        main_window
        until_bar 5 || fail "the start that followed $how offers no game"
        board_shows shown 330 178 74 100 && fail "pit 2 is empty after the start that followed $how: no new game"
        xdotool windowfocus --sync "$window" key ctrl+z
        until_board_is "back-$how" "$work/played-$how.png" ||
            fail "Ctrl+Z at the start does not bring back the game left by $how"
        close_window 5 "closing"
    done
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key Escape  # the bar that offers the game left
    until_bar 2 no || fail "Esc does not close the bar"
    grab "$window" before-move
    click_pit 0
    sleep 0.5
    close_window 2 "closing in the middle of a move"
    start_game "$folder"
    main_window  # a game that a move had not changed yet is not offered, but kept all the same
    xdotool windowfocus --sync "$window" key ctrl+z
    until_board_is mid-move "$work/before-move.png" ||
        fail "Ctrl+Z does not bring back the game as the move that was cut short found it"
    close_window 5 "closing"

    # The session's signal ends the program also while a dialog is open.
    start_game "$folder"
    main_window
    xdotool mousemove --window "$window" 95 $menu_y click 1  # "Beállítások"
    window_named "Beállítások" >/dev/null || fail "no options dialog"
    kill -TERM "$game_pid"
    ends_cleanly 5 "SIGTERM with the options dialog open"
    ;;
kept-offered)
    start_accessibility  # to read the lines of "Lépések"
    start_game "$folder"
    main_window
    height=$HEIGHT
    play_pit_2 played
    close_window 5 "closing"

    # Starts without a move keep nothing of their own: the game left stays the one offered.
    for start in 1 2; do
        start_game "$folder"
        main_window
        bar_in shown || fail "start $start without a move offers no game in a bar"
        close_window 5 "closing"
    done

    start_game "$folder"
    main_window
    grab "$window" offered
    bar_in offered || fail "the third start without a move offers no game in a bar"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$HEIGHT" -gt "$height" ] && [ "$HEIGHT" = $((menu + 313 * scale)) ] ||
        fail "the window is $HEIGHT high with the bar, the board $menu from its top, $height high before"
    board_shows offered 330 178 74 100 && fail "pit 2 is empty below the bar: no new game"
    board_shows offered 400 140 110 36 || fail "the board below the bar is not as large as before"
    click_bar_button
    until_board_is back "$work/played.png" || fail "the bar's button does not bring back the game left"
    until_bar 2 no || fail "the bar stays after its button"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$HEIGHT" = "$height" ] || fail "the window is $HEIGHT high without the bar, $height before"
    # One new game lies between the game left and this start's, however many starts came
    # without a move.
    xdotool windowfocus --sync "$window" key ctrl+l
    for _ in $(seq 100); do
        read_lines
        grep -q "1\. Játékos 1: 3\. gödör" "$work/lines" && break
        sleep 0.05
    done
    sed -n '/1\. Játékos 1: 3\. gödör/,$p' "$work/lines" >"$work/after-move"
    [ "$(grep -c "^Új játék" "$work/after-move")" = 1 ] || fail "not one \"Új játék\" after the game left: $(cat "$work/lines")"
    close_window 5 "closing"
    ;;
held-key)
    write_settings ComputerPlayerIndex=-1 FastBalls=1
    start_game "$folder"
    main_window
    # Enter plays the framed pit, pit 0 at first: six balls in 1.2 s, the last into store 0,
    # and the frame goes on to pit 1, which a repeated Enter would play.
    xdotool windowfocus --sync "$window" keydown Return
    sleep 5
    xdotool keyup Return
    sleep 1.5
    read_kept_moves
    [ "$(wc -l <"$work/moves")" = 1 ] || fail "Enter held for 5 s played $(wc -l <"$work/moves") moves: $(cat "$work/moves")"
    grab "$window" held
    board_shows held 123 178 74 100 || fail "pit 0, played, shows balls"
    board_shows held 226 178 74 100 && fail "pit 1 was played too"
    close_window 5 "closing"
    ;;
killed-mid-write)
    # Root writes any file: the program runs as "nobody", from a copy that user can reach.
    if [ "$(id -u)" = 0 ]; then
        chmod 755 "$work"
        mkdir "$work/game"
        cp "$program" "$folder"/*.jpg "$folder"/*.wav "$folder"/*.so "$work/game/"
        program=$work/game/$(basename "$program")
        folder=$work/game
        config=$work/home/config
        cache=$work/home/cache
        mkdir -p "$config" "$cache" "$work/home/data" "$work/runtime"
        chmod 700 "$work/runtime"
        chown -R nobody:nogroup "$work/home" "$work/runtime"
        run_as="env HOME=$work/home XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$cache XDG_DATA_HOME=$work/home/data
                XDG_RUNTIME_DIR=$work/runtime setpriv --reuid=nobody --regid=nogroup --clear-groups"
    else
        config=$XDG_CONFIG_HOME
        cache=$XDG_CACHE_HOME
    fi
    settings=$config/Quildar/Mirvel.conf
    journals=$cache/Quildar/Mirvel
    # Two games of one position (a ball for each player), the players' names their only
    # difference: opened from the command line, each makes its names the settings.
    balls=$(head -c 34 /dev/zero | base64 -w 0)
    for names in Anna,Bela Cili,Dora; do
        printf '{"format":"mirvel","version":2,"names":["%s","%s"],"computerPlayer":-1,"computerStrength":2,' \
            "${names%,*}" "${names#*,}" >"$work/$names.mirvel"
        printf '"computerMaster":false,"current":0,"positions":[{"playerToMove":0,"counts":[1,0,0,0,0,0,1,0,0,0,0,0,0,0],' \
            >>"$work/$names.mirvel"
        printf '"stopped":[],"balls":"%s","next":"move","moves":[]}]}' "$balls" >>"$work/$names.mirvel"
        chmod 644 "$work/$names.mirvel"
    done
    # A settings file of 8 MB (notes of another program's beside the game's values), in a folder
    # that takes no new file: each save writes it over where it lies.
    {
        printf '[ProgramOptions]\nName0=Anna\nName1=Bela\nComputerPlayerIndex=-1\n[Notes]\n'
        for i in $(seq 80); do
            printf 'Note%d=' "$i"
            head -c 100000 /dev/zero | tr '\0' n
            echo
        done
    } >"$work/settings.conf"
    chmod 644 "$work/settings.conf"
    $run_as sh -c "mkdir -p '$config/Quildar' && cp '$work/settings.conf' '$settings' && chmod 666 '$settings' &&
                   chmod 555 '$config/Quildar'"
    # The file as a whole save of each game's names leaves it.
    for names in Cili,Dora Anna,Bela; do
        start_game "$folder" "$work/$names.mirvel"
        main_window
        for _ in $(seq 100); do
            grep -q "^Name0=${names%,*}\$" "$settings" && [ -z "$(ls "$journals" 2>/dev/null)" ] && break
            sleep 0.05
        done
        close_window 5 "closing"
        grep -q "^Name0=${names%,*}\$" "$settings" || fail "the names of $names.mirvel were not written: $(head -n 3 "$settings")"
        cp "$settings" "$work/$names.conf"
    done
    # Each start opens the other game, and the program is killed at a random moment of the
    # write of its names, which begins as its journal is made.
    hits=0
    for run in $(seq 8); do
        names=Cili,Dora
        [ $((run % 2)) = 0 ] && names=Anna,Bela
        start_game "$folder" "$work/$names.mirvel"
        for _ in $(seq 5000); do
            [ -n "$(ls "$journals" 2>/dev/null)" ] && break
            kill -0 "$game_pid" 2>/dev/null || fail "the program ended before it wrote the settings"
        done
        ms=$(shuf -i 0-40 -n 1)
        sleep "0.$(printf %03d "$ms")"
        kill -KILL "$game_pid"
        await_exit 5
        [ -n "$(ls "$journals" 2>/dev/null)" ] && hits=$((hits + 1))
    done
    echo "$hits of 8 kills came while the settings were being written over"
    [ "$hits" -gt 0 ] || fail "no kill came in the middle of a write"
    # The next start puts the file back as it was before the write that was cut short.
    start_game "$folder"
    main_window
    close_window 5 "closing"
    cmp -s "$settings" "$work/Anna,Bela.conf" || cmp -s "$settings" "$work/Cili,Dora.conf" ||
        fail "the settings are torn: $(wc -c <"$settings") bytes, beginning $(head -c 80 "$settings")"
    [ -z "$(ls "$journals" 2>/dev/null)" ] || fail "journals are left: $(ls "$journals")"
    ;;
names-as-they-stand)
    # Names of a game file that markup would take for pictures and tags, each read back as the
    # title bar shows it and the screen reader reads it (the labels, the pits, the lines of the
    # list of moves and their tooltips): the very text of the file. The pictures name a named
    # pipe, which a writer waits at again and again: a reader opening it would be seen.
    start_accessibility
    pipe=$work/pipe
    mkfifo "$pipe"
    (while :; do : 3>"$pipe"; echo opened >>"$work/opened"; done) &
    helpers="$helpers $!"
    long=$(printf '<img src="%s"><b>&amp;' "$pipe"; head -c 900 /dev/zero | tr '\0' x; printf '</b>')
    balls=$(head -c 34 /dev/zero | base64 -w 0)
    for pair in 1 2; do
        case $pair in
        1) name0="<img src=\"$pipe\">Anna" name1="<b>x</b>" ;;
        *) name0="&lt; [*]" name1=$long ;;
        esac
        json0=$(printf '%s' "$name0" | sed 's/"/\\"/g')
        json1=$(printf '%s' "$name1" | sed 's/"/\\"/g')
        printf '{"format":"mirvel","version":2,"names":["%s","%s"],"computerPlayer":-1,"computerStrength":2,' "$json0" "$json1" \
            >"$work/names.mirvel"
        printf '"computerMaster":false,"current":0,"positions":[{"playerToMove":0,"counts":[1,0,0,0,0,0,1,0,0,0,0,0,0,0],' \
            >>"$work/names.mirvel"
        printf '"stopped":[],"balls":"%s","next":"move","moves":[]}]}' "$balls" >>"$work/names.mirvel"
        write_settings ComputerPlayerIndex=-1
        rm -rf "$kept"  # the list of moves holds this game alone
        start_game "$folder" "$work/names.mirvel"
        main_window
        title_is "Mirvel – $name0 lép" || fail "the title is $(xdotool getwindowname "$window")"
        readable "label$tab$name0$tab" "label$tab$name1$tab" "push button$tab$name0, 1. gödör, 1 golyó$tab" \
            "push button$tab$name1, 1. gödör, 1 golyó$tab"
        # A move of each, with the list of moves shown.
        click_pit 0
        title_is "Mirvel – $name1 lép" || fail "the title is $(xdotool getwindowname "$window")"
        sleep 1
        click_pit 6
        title_is "Mirvel – $name0 lép" || fail "the title is $(xdotool getwindowname "$window")"
        sleep 1
        xdotool windowfocus --sync "$window" key ctrl+l
        readable "list item${tab}1. $name0: 1. gödör, 1 golyó, az utolsó a 2. gödrébe$tab" \
            "list item${tab}2. $name1: 1. gödör, 1 golyó, az utolsó a 2. gödrébe (ez az állás van a táblán)$tab"
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # The third line (after "Új játék" and "Megnyitott játszma"), the first move.
        xdotool mousemove --window "$window" $((WIDTH - 150)) $((menu + 85))
        readable "tool tip${tab}1. $name0: 1. gödör, 1 golyó, az utolsó a 2. gödrébe$tab"
        if [ "$pair" = 2 ]; then
            # The long name is shortened on its label, and whole in the label's tooltip.
            xdotool mousemove --window "$window" 30 $((menu + 10))
            readable "tool tip$tab$name1$tab"
        fi
        close_window 5 "closing"
    done
    [ ! -s "$work/opened" ] || fail "the named pipe of a name's picture was opened"
    ;;
signals-end-it)
    # SIGTERM, SIGHUP and SIGINT end the program with exit status 0 within 2 s at any moment:
    # while the start-up box says that the game named cannot be opened (the window would show
    # after it, and the program go on), while the options dialog is open, and at once after the
    # start.
    printf 'not a game' >"$work/not-a-game.mirvel"
    for signal in TERM HUP INT; do
        start_game "$folder" "$work/not-a-game.mirvel"
        window_named "Megnyitás" >/dev/null || fail "no box says that the game cannot be opened"
        sent=$(date +%s%N)
        kill -"$signal" "$game_pid"
        ends_cleanly 2 "SIG$signal while the start-up box is up"
        echo "SIG$signal ended the program $((($(date +%s%N) - sent) / 1000000)) ms after it came, the start-up box up"

        start_game "$folder"
        main_window
        xdotool mousemove --window "$window" 95 $menu_y click 1  # "Beállítások"
        window_named "Beállítások" >/dev/null || fail "no options dialog"
        sent=$(date +%s%N)
        kill -"$signal" "$game_pid"
        ends_cleanly 2 "SIG$signal while the options dialog is open"
        echo "SIG$signal ended the program $((($(date +%s%N) - sent) / 1000000)) ms after it came, the options dialog open"

        start_game "$folder"
        sleep 0.05
        kill -"$signal" "$game_pid"
        ends_cleanly 2 "SIG$signal at the start"
    done
    ;;
leftovers-removed)
    # What writes ended in the middle left beside the settings and the kept games: the
    # temporary files that no writer holds go at the start, a live one stays; so do the earlier
    # versions' temporary files when they are over a day old, and a user's backup stays.
    config=$XDG_CONFIG_HOME/Quildar
    mkdir -p "$config" "$kept"
    for file in "$config/Mirvel.conf.tmp-Ab3dEf" "$config/Mirvel.conf.tmp-Live01" "$kept/kept-1.mirvel.tmp-Ab3dEf"; do
        echo left >"$file"
    done
    printf '[ProgramOptions]\nName0=Anna\n' >"$config/Mirvel.conf.xB3kQz"
    printf '[ProgramOptions]\nName0=Anna\n' >"$config/Mirvel.conf.backup"
    printf '{"format":"mirvel","version":2,' >"$kept/kept-1.mirvel.a0Bc9D"
    touch -d '2 days ago' "$config/Mirvel.conf.xB3kQz" "$config/Mirvel.conf.backup" "$kept/kept-1.mirvel.a0Bc9D"
    exec 9<"$config/Mirvel.conf.tmp-Live01"
    flock 9  # held by this shell until it ends
    touch "$work/started"
    start_game "$folder"
    main_window
    play_pit_2 played  # the game is kept once the folder has been read, and something played
    kept_written
    close_window 5 "closing"
    left=$(cd "$config" && ls | tr '\n' ' ')
    [ "$left" = "Mirvel.conf Mirvel.conf.backup Mirvel.conf.tmp-Live01 " ] || fail "the settings' folder holds: $left"
    left=$(cd "$kept" && ls | grep -v '^kept-[0-9-]*\.[0-9]*-[0-9]*\.mirvel$' | tr '\n' ' ')
    [ -z "$left" ] || fail "the kept games' folder holds: $left"
    ;;
kept-damaged)
    mkdir -p "$kept"
    damaged=$kept/kept-20250101-120000.000-1.mirvel
    printf '{"format": "mirvel", "version": 1, "posi' >"$damaged"
    start_game "$folder"
    main_window
    said "mirvel: a legutóbb megtartott játszma nem nyitható meg: $damaged: Nem JSON-szöveg" ||
        fail "standard error does not name the damaged kept game: $(cat "$work/stderr")"
    [ "$(grep -c "megtartott" "$work/stderr")" = 1 ] || fail "not one line on the damaged game: $(cat "$work/stderr")"
    click_empties_pit_0_and_close
    ;;
kept-unreadable)
    # Root reads every file: the program runs as "nobody", from a copy that user can reach.
    if [ "$(id -u)" = 0 ]; then
        chmod 755 "$work"
        mkdir "$work/game"
        cp "$program" "$folder"/*.jpg "$folder"/*.wav "$work/game/"
        folder=$work/game
        program=$folder/$(basename "$program")
        kept=$work/home/data/Quildar/Mirvel
        mkdir -p "$work/home/config/Quildar" "$work/home/data" "$work/runtime"
        cp "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" "$work/home/config/Quildar/"
        chmod 700 "$work/runtime"
        chown -R nobody:nogroup "$work/home" "$work/runtime"
        run_as="env HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
                XDG_RUNTIME_DIR=$work/runtime setpriv --reuid=nobody --regid=nogroup --clear-groups"
    fi
    start_game "$folder"
    main_window
    play_pit_2 played
    close_window 5 "closing"
    file=$(find "$kept" -name 'kept-*.mirvel')
    [ -n "$file" ] || fail "no kept game"
    chmod 000 "$file"
    start_game "$folder"
    main_window
    said "mirvel: a legutóbb megtartott játszma nem nyitható meg: $file: " ||
        fail "standard error does not name the kept game that cannot be read: $(cat "$work/stderr")"
    xdotool windowfocus --sync "$window" key ctrl+z
    sleep 0.5
    until_board_is still "$work/shown.png" || fail "Ctrl+Z changed the board: something was taken back"
    close_window 5 "closing"
    ;;
finished-opened)
    # Player 0 to move has no ball left: Anna has won, 2 : 0.
    printf '%s' '{"format": "mirvel", "version": 1, "names": ["Anna", "Béla"], "computerPlayer": -1,
      "computerStrength": 2, "current": 0, "positions": [{"playerToMove": 0,
      "pits": [[], [], [], [], [], [], [[0, 0, 0, 0, 0]], [], [], [], [], []],
      "stores": [[[1, 0, 0, 0, 0], [2, 0, 30, 0, 0]], []], "stopped": []}]}' >"$work/finished.mirvel"
    result="Mirvel – Anna nyert, 2 : 0"
    start_game "$work" finished.mirvel
    box=$(window_named "Eredmény") || fail "no result box for the finished game opened at the start"
    xdotool windowfocus --sync "$box" key Return
    window=$(window_named "$result") || fail "the title does not keep the result"
    close_window 5 "closing"

    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key ctrl+o
    dialog=$(window_named "Megnyitás") || fail "Ctrl+O opens no dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "$work/finished.mirvel"
    xdotool key Return
    box=$(window_named "Eredmény") || fail "no result box for the finished game opened with Ctrl+O"
    xdotool windowfocus --sync "$box" key Return
    window=$(window_named "$result") || fail "the title does not keep the result"
    close_window 5 "closing"
    ;;
moves-list)
    start_accessibility
    write_settings ComputerPlayerIndex=1
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/start.png"
    xdotool windowfocus --sync "$window" key ctrl+l
    for _ in $(seq 60); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" -gt 913 ] && break
        sleep 0.05
    done
    [ "$WIDTH" -ge $((913 + 300)) ] || fail "the window is $WIDTH wide with the list shown"
    until_board_is wide "$work/start.png" || fail "the board is not as it was beside the list"
    # Shrunk until the board is at its smallest, and enlarged again: the list keeps its width,
    # and the board is as it was.
    wide=$WIDTH
    xdotool windowsize --sync "$window" 600 "$HEIGHT"
    sleep 0.3
    xdotool windowsize --sync "$window" "$wide" "$HEIGHT"
    until_board_is again-wide "$work/start.png" || fail "shrunk and enlarged, the window does not show the board as it was"

    # Pit 0 (six balls, the last into the store: again), at once with Esc.
    click_pit 0
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    until_still played-0

    # Into the list (its empty room below the lines), then "2": the second pit of the player to
    # move, seven balls, the computer's answer after it; the list goes on from the board's line,
    # which is the last, and no search of the list for a line of "2" lays another position.
    xdotool mousemove --window "$window" $((WIDTH - 60)) $((HEIGHT - 20)) click 1
    xdotool key 2
    until_board_is second-pit "$work/played-0.png" no || fail "\"2\" in the list plays nothing"
    sleep 0.3
    esc_until_still played-1
    for _ in $(seq 100); do
        lines_are_the_moves 2>/dev/null && break
        sleep 0.05
    done
    lines_are_the_moves || fail "after \"2\" in the list the lines are not the moves kept: $(cat "$work/lines") / $(cat "$work/moves")"
    sed -n 2p "$work/move-lines" | grep -q "^2\. Játékos 1: 2\. gödör, 7 golyó" || fail "\"2\" did not play the second pit: $(cat "$work/lines")"

    # Then pits not played yet, each at once with Esc.
    moves=2
    for pit in 5 4 3; do
        click_pit "$pit"
        sleep 0.3
        esc_until_still "played-$moves"
        moves=$((moves + 1))
    done
    for _ in $(seq 100); do
        lines_are_the_moves 2>/dev/null && break
        sleep 0.05
    done
    lines_are_the_moves || fail "the lines are not the moves kept: $(cat "$work/lines") / $(cat "$work/moves")"
    grep -q " – újra lép$" "$work/lines" || fail "no extra turn among the lines: $(cat "$work/lines")"
    grep -q "(számítógép)" "$work/lines" || fail "no move of the computer among the lines: $(cat "$work/lines")"
    before=$(wc -l <"$work/move-lines")
    cp "$work/move-lines" "$work/first-line"
    cp "$work/played-$((moves - 1)).png" "$work/first-end.png"
    grab "$window" list

    # Into the list, then Home: the first line, the start; Down: the position after the first
    # move, which gave another turn.
    xdotool mousemove --window "$window" $((WIDTH - 60)) $((HEIGHT - 20)) click 1
    xdotool key Home
    until_board_is first "$work/start.png" || fail "the first line does not show the start"
    xdotool key Down
    until_board_is second "$work/played-0.png" || fail "the second line does not show the position after the first move"
    xdotool key Up
    until_board_is first-again "$work/start.png" || fail "Up does not show the start again"
    read_lines
    [ "$(grep -cv '^\*\?Új játék$' "$work/lines")" = "$before" ] || fail "choosing a line dropped lines: $(cat "$work/lines")"

    # A move from the start begins a variation: the line played before stays under the first
    # line, each of its lines marked so, and the new line follows at the top level.
    click_pit 2
    sleep 0.3
    esc_until_still replayed
    for _ in $(seq 100); do
        read_lines
        [ "$(grep -c ' (változat)$' "$work/lines")" = "$before" ] && break
        sleep 0.05
    done
    grep ' (változat)$' "$work/lines" | sed 's/^↳ //; s/ (változat)$//' >"$work/variation"
    cmp -s "$work/variation" "$work/first-line" || fail "the line played before is not a variation: $(cat "$work/lines")"
    sed -n "$((before + 2))p" "$work/lines" | grep -q "^1\. Játékos 1: 3\. gödör, 6 golyó" ||
        fail "the new line does not follow the variation: $(cat "$work/lines")"
    tail -n 1 "$work/lines" | grep -q '^\*' || fail "the board's line is not the last: $(cat "$work/lines")"
    grab "$window" replayed-list

    # Both lines chosen again from the list: the end of the variation (the last of its lines,
    # just before the new line), then End, the end of the new one.
    xdotool mousemove --window "$window" $((WIDTH - 60)) $((HEIGHT - 20)) click 1
    xdotool key Home
    for _ in $(seq "$before"); do
        xdotool key Down
    done
    until_board_is variation-end "$work/first-end.png" || fail "the variation's last line does not show where it ended"
    xdotool key End
    until_board_is new-end "$work/replayed.png" || fail "End does not show the new line's end"
    read_lines
    [ "$(grep -c ' (változat)$' "$work/lines")" = "$before" ] || fail "choosing lines changed the list: $(cat "$work/lines")"
    grab "$window" chosen-list

    xdotool windowfocus --sync "$window" key ctrl+l
    for _ in $(seq 60); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" = 913 ] && break
        sleep 0.05
    done
    [ "$WIDTH" = 913 ] || fail "the window is $WIDTH wide with the list hidden"
    close_window 5 "closing"
    ;;
analysis-chart)
    start_accessibility
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/point-0.png"
    xdotool windowfocus --sync "$window" key alt+n
    sleep 0.3
    xdotool key e
    for _ in $(seq 60); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" -gt 913 ] && break
        sleep 0.05
    done
    [ "$WIDTH" -ge $((913 + 300)) ] || fail "\"Elemzés\" does not show the list: the window is $WIDTH wide"
    moves=0
    for pit in 2 9 1; do
        click_pit "$pit"
        sleep 0.3
        xdotool windowfocus --sync "$window" key Escape
        moves=$((moves + 1))
        until_still "point-$moves"
    done
    # Each line of a move says what the analysis found of it.
    graded='; \(legjobb lépés\|jó lépés\|\(pontatlanság\|hiba\|durva hiba\) – jobb: [1-6]\. gödör, +[0-9]* golyó\)$'
    for _ in $(seq 200); do
        read_lines
        [ "$(grep -c "$graded" "$work/lines")" = 3 ] && break
        sleep 0.1
    done
    [ "$(grep -c "$graded" "$work/lines")" = 3 ] || fail "the moves are not rated: $(cat "$work/lines")"

    # The picture, where the screen reader finds it, in the window's pixels.
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/win_/')"
    "$a11yprobe" boxes >"$work/boxes" || fail "cannot read where the accessible objects lie"
    box=$(grep "${tab}Az elemzés képe${tab}" "$work/boxes" | head -n 1 | cut -f3)
    [ -n "$box" ] || fail "no picture among: $(cat "$work/boxes")"
    set -- $box
    chart_x=$(($1 - win_X)) chart_y=$(($2 - win_Y)) chart_w=$3 chart_h=$4
    # The board's point: where its colour is, and the lead the reader hears of it.
    marked_point() {
        for _ in $(seq 40); do
            grab "$window" "$1"
            at=$("$xprobe" where "$work/$1.png" $chart_x $chart_y $chart_w $chart_h 0054be) && break
            sleep 0.05
        done
        [ -n "$at" ] || fail "no point of the board's position on the picture"
        set -- $at
        point_x=$(($1 + $3 / 2)) point_y=$(($2 + $4 / 2))
        lead=$("$a11yprobe" described "Az elemzés képe" | head -n 1)
    }
    # The lead in whole balls of what the reader hears: "… várható előnye: +2 golyó".
    balls_of() {
        echo "$1" | sed -n 's/.* várható előnye: \([+−]\?\)\([0-9]*\) golyó$/\1\2/p' | sed 's/^+//; s/^−/-/'
    }
    marked_point end
    end_x=$point_x end_y=$point_y end_lead=$lead
    case $end_lead in "A 3. lépés után Játékos 1 várható előnye: "*" golyó") ;; *) fail "the reader hears \"$end_lead\" of the end" ;; esac

    # A click just right of the numbers chooses the first point: the start, on the board.
    xdotool mousemove --window "$window" $((chart_x + 40)) $((chart_y + chart_h / 2)) click 1 mousemove --window "$window" $((WIDTH + 10)) 0
    until_board_is start-again "$work/point-0.png" || fail "a click on the first point does not lay the start"
    marked_point start
    start_x=$point_x start_y=$point_y start_lead=$lead
    case $start_lead in "A kezdőállásban Játékos 1 várható előnye: "*" golyó") ;; *) fail "the reader hears \"$start_lead\" of the start" ;; esac
    [ $((end_x - start_x)) -gt 60 ] || fail "the points lie at $start_x and $end_x"

    # The points lie at equal steps: the second move's lays the position after it.
    two_x=$((start_x + 2 * (end_x - start_x) / 3))
    xdotool mousemove --window "$window" "$two_x" $((chart_y + chart_h / 2)) click 1 mousemove --window "$window" $((WIDTH + 10)) 0
    until_board_is two-again "$work/point-2.png" || fail "a click on the third point does not lay the position after the second move"
    marked_point two
    [ $((point_x - two_x)) -le 2 ] && [ $((two_x - point_x)) -le 2 ] || fail "the point is at $point_x, not $two_x"
    case $lead in "A 2. lépés után Játékos 1 várható előnye: "*" golyó") ;; *) fail "the reader hears \"$lead\" after the second move" ;; esac

    # A larger lead lies higher.
    for pair in "$start_y $(balls_of "$start_lead")" "$point_y $(balls_of "$lead")" "$end_y $(balls_of "$end_lead")"; do
        echo "$pair"
    done >"$work/leads"
    while read -r y1 lead1; do
        while read -r y2 lead2; do
            if [ "$lead1" -gt "$lead2" ] && [ "$y1" -ge "$y2" ]; then
                fail "a lead of $lead1 lies at $y1, one of $lead2 at $y2: $(cat "$work/leads")"
            fi
        done <"$work/leads"
    done <"$work/leads"
    close_window 5 "closing"
    ;;
longest-game)
    "$MIRVEL_LONG_GAME" "$work/longest.mirvel" 5000 >"$work/made" || fail "the longest game was not made"
    grep -q ": 5000 positions" "$work/made" || fail "the longest game: $(cat "$work/made")"
    start_game "$work" longest.mirvel
    main_window
    xdotool windowfocus --sync "$window" key ctrl+s
    dialog=$(window_named "Mentés") || fail "Ctrl+S opens no save dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "$work/again"
    xdotool key Return
    for _ in $(seq 100); do
        [ -s "$work/again.mirvel" ] && break
        sleep 0.05
    done
    cmp -s "$work/longest.mirvel" "$work/again.mirvel" ||
        fail "the game saved again is not the one opened ($(wc -c <"$work/longest.mirvel") and $(wc -c <"$work/again.mirvel" 2>/dev/null) bytes)"
    close_window 5 "closing"
    ;;
statistics-counted)
    # A short game (a ball a pit, from the settings file as a player edits it) against the
    # computer, played from the keyboard, each move at once with Esc: once it is over,
    # "Játszma" › "Statisztika…" shows it in the row of the computer's degree, as a screen
    # reader reads the table.
    start_accessibility
    write_settings ComputerPlayerIndex=1 InitialNumOfPieces=1 FastBalls=1
    start_game "$folder"
    main_window
    over=""
    for _ in $(seq 60); do
        for digit in 1 2 3 4 5 6; do
            xdotool windowfocus --sync "$window" key $digit Escape
        done
        case $(xdotool getwindowname "$window") in
        *nyert* | *Döntetlen*) over=title ;;
        esac
        box=$(xdotool search --all --onlyvisible --pid "$game_pid" --name '^Eredmény$' 2>/dev/null | head -n 1) || true
        if [ -n "$box" ]; then
            xdotool windowfocus --sync "$box" key Return
            window_gone "$box" || fail "the result box stays"
            over=box
        fi
        [ -n "$over" ] && break
        sleep 0.2
    done
    [ -n "$over" ] || fail "the game did not end: $(xdotool getwindowname "$window")"
    # Won, drawn or lost, as the title keeps the result.
    case $(xdotool getwindowname "$window") in
    *"Játékos 1 nyert"*) counted="1 0 0" ;;
    *Döntetlen*) counted="0 1 0" ;;
    *) counted="0 0 1" ;;
    esac
    xdotool windowfocus --sync "$window" key alt+t s
    stats=$(window_named "Statisztika") || fail "no statistics window"
    # Each row: the opponent's cell, then its six numbers.
    rows() {
        "$a11yprobe" tree | awk -F "$tab" '$1 == "cell" { row = row (n++ % 7 ? " " : "") $2; if (n % 7 == 0) { print row; row = "" } }'
    }
    rows >"$work/rows" || fail "cannot read the accessible objects"
    grep -qx "Közepes $counted [0-9]* [0-9]*,0 [01]" "$work/rows" ||
        fail "the game is not counted against degree 2 ($counted): $(cat "$work/rows")"
    [ "$(grep -cx '.* 0 0 0 – – 0' "$work/rows")" = 6 ] || fail "other rows count games: $(cat "$work/rows")"
    xdotool windowfocus --sync "$stats" key Escape
    window_gone "$stats" || fail "Esc does not close the statistics"
    close_window 5 "closing"
    ;;
demo-stops)
    # "Játszma" › "Bemutató": the master plays both sides on its own, the title saying so,
    # until a key, which plays nothing; the board then stands still, and the title says whose
    # turn it is. Every move kept is the computer's.
    write_settings ComputerPlayerIndex=-1 FastBalls=1
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key alt+t b
    demo=""
    for _ in $(seq 60); do
        case $(xdotool getwindowname "$window") in
        "Mirvel – Bemutató: "*) demo=yes; break ;;
        esac
        sleep 0.05
    done
    [ -n "$demo" ] || fail "the demo does not begin: $(xdotool getwindowname "$window")"
    # Both rows change, the second player's when the first has played: the demo plays both.
    for row in 178 38; do
        moved=""
        for _ in $(seq 150); do
            grab "$window" playing
            if ! "$xprobe" same "$work/playing.png" 122 $((row + menu)) "$work/shown.png" 122 $((row + menu)) 672 100 >/dev/null; then
                moved=yes
                break
            fi
            sleep 0.1
        done
        [ -n "$moved" ] || fail "the demo plays nothing in the row at $row"
    done
    xdotool windowfocus --sync "$window" key 1
    title_is "Mirvel – Játékos 1 lép" || title_is "Mirvel – Játékos 2 lép" ||
        fail "the key does not stop the demo: $(xdotool getwindowname "$window")"
    until_still stopped
    sleep 1
    grab "$window" later
    "$xprobe" same "$work/later.png" 0 "$menu" "$work/stopped.png" 0 "$menu" 913 313 >/dev/null ||
        fail "the board moves on after the demo stopped"
    read_kept_moves
    [ -s "$work/moves" ] || fail "no move of the demo kept"
    ! grep -q ' 0$' "$work/moves" || fail "a move kept is not the computer's: $(cat "$work/moves")"
    close_window 5 "closing"
    ;;
status-line-heard)
    # With "Állapotsor" kept in the settings the status line is under the board, and a screen
    # reader hears it change: the hint, a pit that cannot be played and why, whose turn it is.
    start_accessibility
    write_settings ComputerPlayerIndex=-1 ShowStatusLine=1
    start_game "$folder"
    window=$(window_named 'Mirvel( .*)?') || fail "no window; error output: $(cat "$work/stderr")"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq $((913 * scale)) ] || fail "the window is $WIDTH wide"
    said=$(until_readable "label${tab}Játékos 1 lép${tab}enabled") || fail "$said"
    "$a11yprobe" listen 30 >"$work/heard" 2>&1 &
    helpers="$helpers $!"
    heard listening || fail "the listener does not listen: $(cat "$work/heard")"
    xdotool windowfocus --sync "$window" key ctrl+t
    told=""
    for _ in $(seq 100); do
        told=$(grep -Ex "name${tab}Játékos 1 lép – tipp: (az [15]|a [2346])\. gödör \((az utolsó golyó a tárba esik: újra lépsz; )?(várhatóan|tökéletes játékkal) [+−]?[0-9]+ golyó\)" "$work/heard") && break
        sleep 0.05
    done
    [ -n "$told" ] || fail "the reader was not told the hint: $(cat "$work/heard")"
    # Player 2's first pit (the top row's right end), which player 1 may not play, where the
    # screen reader finds it.
    "$a11yprobe" boxes >"$work/boxes" || fail "cannot read where the accessible objects lie"
    box=$(grep "^push button${tab}Játékos 2, 1\. gödör, " "$work/boxes" | cut -f3)
    [ -n "$box" ] || fail "no pit 1 of player 2 among: $(cat "$work/boxes")"
    set -- $box
    xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
    heard "name${tab}Játékos 1 lép – az 1. gödör Játékos 2 sorában van" ||
        fail "the reader was not told why the pit cannot be played: $(cat "$work/heard")"
    xdotool windowfocus --sync "$window" key 3 Escape
    heard "name${tab}Játékos 2 lép" || fail "the reader was not told whose turn it is: $(cat "$work/heard")"
    xdotool key ctrl+q
    ends_cleanly 5 "Ctrl+Q"
    ;;
options-fit)
    # The options dialog in English and in Hungarian, as the screen shows it: every label lies
    # inside the dialog, clear of the track bars (the labels before them end on their first
    # column, as designed), and shows its text: its place, where a screen reader finds it,
    # holds the text's ink, and no track bar's place holds any (the track bars draw nothing as
    # dark, and a label's text is darker at its middle).
    ink=64
    start_accessibility
    for lang in en hu; do
        run_as="env LANGUAGE=$lang"
        start_game "$folder"
        main_window
        xdotool windowfocus --sync "$window" key F10 Right Return
        title=Beállítások
        [ "$lang" = en ] && title=Options
        dialog=$(window_named "$title") || fail "$lang: no options dialog"
        sleep 0.3
        grab "$dialog" options-$lang
        "$a11yprobe" boxes "$title" >"$work/boxes" || fail "cannot read where the accessible objects lie"
        # The dialog's place, then each label's and track bar's within it: ROLE X Y W H.
        set -- $(grep "^dialog$tab$title$tab" "$work/boxes" | cut -f3)
        [ $# = 4 ] || fail "$lang: the dialog is not among: $(cat "$work/boxes")"
        dialog_x=$1 dialog_y=$2 dialog_width=$3 dialog_height=$4
        awk -F "$tab" -v x="$dialog_x" -v y="$dialog_y" '$1 == "label" || $1 == "slider" {
            split($3, box, " "); print $1, box[1] - x, box[2] - y, box[3], box[4], $2 }' "$work/boxes" >"$work/parts"
        grep -q '^slider' "$work/parts" && [ "$(grep -c "^label" "$work/parts")" = 15 ] ||
            fail "$lang: the dialog's labels and track bars: $(cat "$work/boxes")"
        grep '^slider' "$work/parts" >"$work/bars"
        while read -r role left top width height text; do
            if [ "$role" = slider ]; then
                [ "$("$xprobe" dark "$work/options-$lang.png" $((left + 2)) "$top" $((width - 2)) "$height" "$ink")" = 0 ] ||
                    fail "$lang: text is drawn over a track bar at $left $top"
                continue
            fi
            [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$dialog_width" ] &&
                [ $((top + height)) -le "$dialog_height" ] || fail "$lang: \"$text\" lies beyond the dialog"
            [ "$("$xprobe" dark "$work/options-$lang.png" "$left" "$top" "$width" "$height" "$ink")" -gt 0 ] ||
                fail "$lang: \"$text\" shows no text"
            while read -r _ bar_left bar_top bar_width bar_height _; do
                across=$(( (left + width < bar_left + bar_width ? left + width : bar_left + bar_width) -
                           (left > bar_left ? left : bar_left) ))
                down=$(( (top + height < bar_top + bar_height ? top + height : bar_top + bar_height) -
                         (top > bar_top ? top : bar_top) ))
                [ "$across" -le 1 ] || [ "$down" -le 0 ] || fail "$lang: \"$text\" lies over a track bar"
            done <"$work/bars"
        done <"$work/parts"
        xdotool windowfocus --sync "$dialog" key Escape
        window_gone "$dialog" || fail "Esc does not close the options dialog"
        close_window 5 "closing"
    done
    ;;
*)
    fail "no such case: $case_name"
    ;;
esac
echo "PASS: $case_name"
