"""Replays a log of writeLog.c over a folder as it was before the run, to what a power cut at
any point of the log leaves on the disk.

The disk's model, a conservative file system:
- a file's bytes and size reach the disk at its fsync (or fdatasync); a file made during the
  run holds nothing until then;
- a name made, replaced or removed (open with O_CREAT, rename, unlink) reaches the disk at the
  folder's fsync, and only then: a file synced under a new name may still be missing, or under
  its old name;
- at a cut, what was not yet made durable is gone ("flushed"), or all of it made it to the disk
  as dm-log-writes replays a prefix ("written"), or, as a disk cache writes in any order, a
  random part of each file's writes since its last fsync ("some"), or a random part of the
  512-byte sectors of each such write, so a write lands torn ("torn"). In the last two the
  folder's changes since its fsync reach the disk in order, up to a random one, as a journal
  commits them.
Records of the campaign's own ("mark") say how many of the boards shown the game had gone on
from by then.
"""

import os
import struct

HEADER = struct.Struct("<IiiIIIq")
OPEN, CLOSE, WRITE, TRUNCATE, SYNC, RENAME, UNLINK, MARK = range(1, 9)
FOLDER = "folder"
MODES = ("flushed", "written", "some", "torn")
SECTOR = 512


def append_mark(log, confirmed):
    """Appends a mark to the log: the game has gone on from `confirmed` boards."""
    descriptor = os.open(log, os.O_WRONLY | os.O_APPEND)
    try:
        os.write(descriptor, HEADER.pack(MARK, -1, 0, 0, 0, 0, confirmed))
    finally:
        os.close(descriptor)


def records(log):
    """(op, fd, flags, offset, name, name2, data) for each record of the log."""
    data = open(log, "rb").read()
    at = 0
    while at + HEADER.size <= len(data):
        op, fd, flags, name_size, name2_size, data_size, offset = HEADER.unpack_from(data, at)
        at += HEADER.size
        name = data[at:at + name_size].decode()
        at += name_size
        name2 = data[at:at + name2_size].decode()
        at += name2_size
        yield op, fd, flags, offset, name, name2, data[at:at + data_size]
        at += data_size


class File:
    def __init__(self, content=b""):
        self.content = bytearray(content)
        self.durable = bytes(content)
        self.unsynced = []  # (offset, bytes) or (size, None) for a truncation, since the last fsync

    def write(self, offset, data):
        if len(self.content) < offset:
            self.content.extend(bytes(offset - len(self.content)))
        self.content[offset:offset + len(data)] = data
        self.unsynced.append((offset, data))

    def truncate(self, size):
        del self.content[size:]
        self.content.extend(bytes(size - len(self.content)))
        self.unsynced.append((size, None))

    def sync(self):
        self.durable = bytes(self.content)
        self.unsynced = []

    def partly_written(self, rng, torn):
        """The durable bytes with a random part of the writes since, in their order: whole
        writes, or when `torn`, each write's 512-byte sectors one by one."""
        kept = File(self.durable)
        for offset, data in self.unsynced:
            if data is None:
                if rng.random() < 0.5:
                    kept.truncate(offset)
                continue
            for start, piece in sectors(offset, data) if torn else [(offset, data)]:
                if rng.random() < 0.5:
                    kept.write(start, piece)
        return bytes(kept.content)


def sectors(offset, data):
    """(offset, bytes) of a write cut at the disk's sector bounds."""
    pieces = []
    at = 0
    while at < len(data):
        end = min(len(data), (offset + at) // SECTOR * SECTOR + SECTOR - offset)
        pieces.append((offset + at, data[at:end]))
        at = end
    return pieces


class Disk:
    """The folder as the game sees it and as the disk holds it, record after record."""

    def __init__(self, folder):
        self.names = {}
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and not os.path.islink(path):
                self.names[name] = File(open(path, "rb").read())
        self.durable_names = dict(self.names)
        # The folder's changes since its fsync, each a list of (name, file now there or None);
        # a rename is one change, as a journal commits it whole.
        self.pending = []
        self.descriptors = {}
        self.confirmed = 0

    def apply(self, op, fd, flags, offset, name, name2, data):
        if op == OPEN:
            self.open(fd, flags, name)
        elif op == CLOSE:
            self.descriptors.pop(fd, None)
        elif op == WRITE:
            self.descriptors[fd].write(offset, data)
        elif op == TRUNCATE:
            self.descriptors[fd].truncate(offset)
        elif op == SYNC:
            self.sync(self.descriptors[fd])
        elif op == RENAME:
            self.rename(name, name2)
        elif op == UNLINK and name in self.names:  # else a file the log never saw made (mkstemp's)
            self.change([(name, None)])
        elif op == MARK:
            self.confirmed = offset

    def open(self, fd, flags, name):
        if name == "":
            self.descriptors[fd] = FOLDER
            return
        if name not in self.names:
            self.change([(name, File())])
        elif flags & os.O_TRUNC:
            self.names[name].truncate(0)
        self.descriptors[fd] = self.names[name]

    def rename(self, source, target):
        if source.startswith("/") or source not in self.names:
            raise ValueError("%s came from outside the folder or the log: its bytes are not in it" % source)
        moved = self.names[source]
        self.change([(source, None)] + ([] if target.startswith("/") else [(target, moved)]))

    def change(self, names):
        """Names made, replaced or removed, as the game sees them at once and the disk at the folder's fsync."""
        self.pending.append(names)
        self.put(self.names, names)

    def sync(self, file):
        if file is FOLDER:
            for names in self.pending:
                self.put(self.durable_names, names)
            self.pending = []
        else:
            file.sync()

    @staticmethod
    def put(folder, names):
        """Applies a change of names to a folder's name -> file."""
        for name, file in names:
            if file is None:
                folder.pop(name, None)
            else:
                folder[name] = file

    def after_cut(self, mode, rng):
        """name -> bytes: the folder as the next start finds it after a cut here."""
        if mode == "written":
            return {name: bytes(file.content) for name, file in self.names.items()}
        if mode == "flushed":
            return {name: file.durable for name, file in self.durable_names.items()}
        names = dict(self.durable_names)
        for change in self.pending[:rng.randint(0, len(self.pending))]:
            self.put(names, change)
        return {name: file.partly_written(rng, mode == "torn") for name, file in names.items()}


def flush_points(log):
    """Indices of the records just after each fsync: the cuts where the disk is as durable as it gets."""
    return [index + 1 for index, record in enumerate(records(log)) if record[0] == SYNC]
