#!/bin/sh
# Makes the demo's movies with the ffmpeg tool: the intro (drawn frame by frame from expressions,
# with a synthesized chord) and the test movies, whose frames show their own number.
# usage: make_movies.sh FFMPEG FONT_FILE DATA_OUT "NARROW_WIDTHS"
set -e
FFMPEG=$1
FONT=$2
OUT=$3
NARROW_WIDTHS=$4
mkdir -p "$OUT/movies/test"
run() { "$FFMPEG" -nostdin -hide_banner -loglevel error -y "$@"; }

# The intro: 4 seconds at 640 x 480, 30 frames per second. A warm glow rises out of the dark
# over a slow gradient, the studio's name and then the title fade in and out, and a soft A minor
# chord swells and dies away.
glow='exp(-(pow(X-320,2)+pow(Y-300+40*min(T,2.5),2))/(2*pow(30+50*min(T,2.5),2)))'
fade='min(1,T/0.8)*min(1,(4-T)/0.6)'
run -f lavfi -i "color=c=black:s=640x480:r=30:d=4" \
    -f lavfi -i "sine=frequency=220:sample_rate=44100:duration=4" \
    -f lavfi -i "sine=frequency=261.63:sample_rate=44100:duration=4" \
    -f lavfi -i "sine=frequency=329.63:sample_rate=44100:duration=4" \
    -filter_complex "\
[0:v]format=rgb24,geq=\
r='($fade)*(12+210*$glow+8*Y/480)':\
g='($fade)*(16+150*$glow+10*Y/480)':\
b='($fade)*(40+60*$glow+30*Y/480)',\
drawtext=fontfile=$FONT:text='CORVID SOFTWARE':fontsize=28:fontcolor=0xd8e0ea:\
x=(w-tw)/2:y=200:alpha='min(1,max(0,min((t-0.3)/0.5,(1.7-t)/0.4)))',\
drawtext=fontfile=$FONT:text='HALCYON':fontsize=64:fontcolor=0xffdb8c:\
x=(w-tw)/2:y=190:alpha='min(1,max(0,min((t-1.9)/0.7,(3.8-t)/0.4)))',\
format=yuv420p[v];\
[1:a][2:a][3:a]amix=inputs=3,volume=0.6,afade=t=in:d=0.8,afade=t=out:st=2.6:d=1.4,\
aformat=channel_layouts=stereo[a]" \
    -map "[v]" -map "[a]" -c:v mpeg4 -q:v 3 -c:a pcm_s16le "$OUT/movies/intro.avi"

# Test movies: eight bands from top to bottom, red, then bits 5 to 0 of the frame number (white
# for 1, black for 0), then blue; the red band on top says the picture is upright.
band='floor(Y*8/H)'
bit="255*mod(floor(N/pow(2,6-$band)),2)"
pattern="geq=r='if(eq($band,0),255,if(eq($band,7),0,$bit))':g='if(lt($band,1)+eq($band,7),0,$bit)':\
b='if(eq($band,0),0,if(eq($band,7),255,$bit))',format=yuv420p"
# 2 seconds at 30 frames per second, with a 1 kHz beep from 1.0 to 1.2 seconds (frames 30 to 35).
run -f lavfi -i "color=c=black:s=160x120:r=30:d=2" \
    -f lavfi -i "sine=frequency=1000:sample_rate=44100:duration=2" \
    -filter_complex "[0:v]format=rgb24,$pattern[v];\
[1:a]volume='between(t,1,1.2)':eval=frame,aformat=channel_layouts=stereo[a]" \
    -map "[v]" -map "[a]" -c:v mpeg4 -q:v 2 -c:a pcm_s16le "$OUT/movies/test/pattern30.avi"
# 2 seconds at 10 frames per second, no sound.
run -f lavfi -i "color=c=black:s=160x120:r=10:d=2" -vf "format=rgb24,$pattern" \
    -c:v mpeg4 -q:v 2 "$OUT/movies/test/pattern10.avi"
# For the movie benchmark: 5 seconds of a moving test picture at 640 x 480, 30 frames per
# second, with a tone.
run -f lavfi -i "testsrc2=s=640x480:r=30:d=5" -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=5" \
    -filter_complex "[0:v]format=yuv420p[v];[1:a]aformat=channel_layouts=stereo[a]" \
    -map "[v]" -map "[a]" -c:v mpeg4 -q:v 3 -c:a pcm_s16le "$OUT/movies/test/bench640.avi"
# The 30 frames-per-second movie cut off in the middle, as a broken download leaves it.
size=$(wc -c < "$OUT/movies/test/pattern30.avi")
head -c $((size / 2)) "$OUT/movies/test/pattern30.avi" > "$OUT/movies/test/truncated.avi"
# Narrow movies, 16 pixels high, one for each (even) width asked for: red top half, blue bottom
# half, 3 frames at 10 per second. The player's scaler writes rows in blocks of several pixels,
# past the end of a row whose width is no multiple of its block. A 2 x 2 movie besides.
halves="geq=r='255*lt(Y,H/2)':g=0:b='255*gte(Y,H/2)',format=yuv420p"
for width in $NARROW_WIDTHS; do
    run -f lavfi -i "color=c=black:s=${width}x16:r=10:d=0.3" -vf "format=rgb24,$halves" \
        -c:v mpeg4 -q:v 2 "$OUT/movies/test/narrow$width.avi"
done
run -f lavfi -i "color=c=black:s=2x2:r=10:d=0.3" -vf "format=rgb24,$halves" \
    -c:v mpeg4 -q:v 2 "$OUT/movies/test/tiny2x2.avi"
