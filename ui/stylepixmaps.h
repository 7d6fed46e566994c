// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace praxel {

// Reads the picture Fusion draws a group box's frame from, as a PNG and as nothing else, before
// the first frame is painted, when Fusion is the application's style. Fusion reads it with format
// detection, which loads every image plugin Qt has (and Qt's SVG library with one of them) to ask
// each whether it reads the file: about 5 million instructions and 0.4 MiB at every start of a
// window with a frame. QPixmap keeps a picture read from a file in Qt's pixmap cache, under a key
// made of the file's path, date and size, and looks there first: the picture read here is put
// under that key, so Fusion's own read finds it. Should the file or the key differ in another Qt,
// Fusion reads the file itself, as before.
void preloadFramePixmaps();

} // namespace praxel
