// The precompiled test headers are built on this file: it needs no code of its own.
