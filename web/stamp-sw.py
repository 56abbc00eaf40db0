#!/usr/bin/env python3
"""Writes OUT/sw.js from web/sw.js with the build's version: a hash of the files it caches."""
import hashlib
import sys
from pathlib import Path

src, out = Path(sys.argv[1]), Path(sys.argv[2])
h = hashlib.sha256()
for name in ("marlowind.js", "marlowind.wasm", "marlowind.data", "page.js", "index.html"):
    h.update((out / name).read_bytes())
(out / "sw.js").write_text(src.read_text().replace("@MW_BUILD_VERSION@", h.hexdigest()[:16]))
