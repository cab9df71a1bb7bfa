#!/bin/sh
# Searches anew for the recorded runs of the built-in levels, five levels at a time, and
# writes each one found to assets/levels/replays/<N>.replay (a level whose
# search fails keeps its old replay). Run from the top of the source tree after a build:
#   tools/replaysearch/record-all.sh [build-dir]
# Each line: level, kind of candidate, seed (the ones that found today's runs), and
# "collect" for the run that takes the level's collectible (<N>-collectible.replay).
# 70-collectible.replay is laid by hand (one stroke: down to the prize, then up and along
# the rims), steadier than any the search finds, so it has no line here. 80.replay is laid
# by hand (a finger held on the spider in the cell while the guard passes, then drawn out to
# the right and held there), which finishes whenever it leaves inside the guard's gap; the
# search's runs slosh in and out of the cell and lose the gap, so it has no line here.
# 50.replay is laid by hand from the prize run's first stroke: caught by the anchor, it lets
# go early (the prize run lets go late) and presses again over the far floor; it finishes
# when it lets go anywhere in a third of a second, so it has no line here. The runs of levels
# 2, 5 and 10 come from the lines below (5's prize run from route 1) with their press that
# starts the level held back 6 frames: the search presses a frame after the card has
# gone, and a press a frame or two earlier, still on the card, is lost; a person's comes
# later. Re-record them by hand the same way.
# 31.replay is the run route 1 found before the fourth peg came down 10 px, with its press
# held back the same way; on today's level route 1 finds a slower run (5.467 s) that fewer
# jittered variants finish, so it has no line here.
build=${1:-build}
search="$build/tools/replaysearch/replaysearch"
out=assets/levels/replays
record() {
    name=$1 extra=
    [ "$4" = collect ] && name=$1-collectible extra=--collect
    if timeout 300 "$search" --level "$1" --by "$2" --seed "$3" --tries 2500 $extra \
        --out "$out/$name.replay.new" 2>/dev/null; then
        mv "$out/$name.replay.new" "$out/$name.replay"
        echo "$name: recorded"
    else
        rm -f "$out/$name.replay.new"
        echo "$name: no run found, the old replay stays"
    fi
}
while read -r level by seed what; do
    record "$level" "$by" "$seed" "$what" &
    [ $((level % 5)) -eq 0 ] && wait
done <<TABLE
0 route 1
1 screen 1
2 screen 2
3 route 1
4 screen 1
5 screen 1
5 route 1 collect
6 route 1
7 screen 1
8 route 1
9 screen 2
10 screen 1
10 screen 1 collect
11 route 1
12 route 1
13 route 1
14 route 1
15 route 3
15 route 1 collect
16 screen 2
17 screen 1
18 route 1
19 screen 2
20 route 1
20 route 4 collect
21 screen 2
22 screen 16
23 screen 1
24 screen 1
25 screen 7
25 screen 7 collect
26 screen 2
27 screen 22
28 screen 7
29 screen 2
30 screen 1
30 screen 13 collect
32 route 5
33 route 2
34 route 1
35 screen 1
35 screen 4 collect
36 screen 1
37 screen 1
38 screen 43
39 route 1
40 screen 1
40 screen 1 collect
41 route 1
42 screen 1
43 route 1
44 screen 2
45 screen 1
45 screen 1 collect
46 route 8
47 route 1
48 screen 3
49 route 7
50 screen 1 collect
51 screen 1
52 route 2
53 route 1
54 route 1
55 screen 1
55 screen 4 collect
56 route 2
57 screen 1
58 screen 1
59 screen 1
60 screen 1
60 screen 1 collect
61 route 1
62 route 1
63 screen 1
64 screen 1
65 route 1
65 route 1 collect
66 route 2
67 screen 1
68 screen 1
69 route 1
70 screen 1
71 screen 1
72 screen 1
73 route 2
74 screen 1
75 route 2
75 route 3 collect
76 route 1
77 route 1
78 route 1
79 route 1
80 screen 3 collect
81 route 1
82 screen 1
83 route 1
84 route 1
85 route 2
85 route 2 collect
86 route 1
87 route 3
88 route 1
89 route 1
90 route 1
90 route 2 collect
TABLE
wait
