"""The power-cut replay's disk, on small logs made by hand: what each way of keeping the writes
leaves after a cut.

    python3 bench/faults/writeReplayTest.py
"""

import os
import random
import tempfile
import unittest

import writeReplay as replay
from writeReplay import CLOSE, OPEN, RENAME, SYNC, WRITE


def disk_holding(files):
    with tempfile.TemporaryDirectory() as start:
        for name, data in files.items():
            with open(os.path.join(start, name), "wb") as out:
                out.write(data)
        return replay.Disk(start)


def replayed(disk, records):
    for op, fd, name, data in records:
        disk.apply(op, fd, os.O_CREAT, 0, name, data if op == RENAME else "", data if op == WRITE else b"")
    return disk


# A file written whole to a temporary name, synced and renamed into place.
REPLACED = [(OPEN, 3, "db.tmp", None), (WRITE, 3, None, b"new"), (SYNC, 3, None, None), (CLOSE, 3, None, None),
            (RENAME, -1, "db.tmp", "db")]
FOLDER_SYNCED = [(OPEN, 4, "", None), (SYNC, 4, None, None)]


class NamesTest(unittest.TestCase):
    def test_a_name_reaches_the_disk_at_its_folders_sync_and_a_rename_whole(self):
        cases = [
            ("flushed", REPLACED, [{"db": b"old"}]),
            ("flushed", REPLACED + FOLDER_SYNCED, [{"db": b"new"}]),
            ("written", REPLACED, [{"db": b"new"}]),
            # The folder's changes in order: never the file at both names, nor at neither.
            ("some", REPLACED, [{"db": b"old"}, {"db": b"old", "db.tmp": b"new"}, {"db": b"new"}]),
            ("torn", REPLACED, [{"db": b"old"}, {"db": b"old", "db.tmp": b"new"}, {"db": b"new"}]),
        ]
        for mode, records, allowed in cases:
            seen = []
            for seed in range(16):
                with self.subTest(mode=mode, records=len(records), seed=seed):
                    after = replayed(disk_holding({"db": b"old"}), records).after_cut(mode, random.Random(seed))
                    self.assertIn(after, allowed)
                    seen.append(after)
            self.assertEqual(len(allowed), len({repr(sorted(f.items())) for f in seen}), mode)

    def test_a_new_file_synced_has_no_name_until_its_folder_is_synced(self):
        made = [(OPEN, 3, "log", None), (WRITE, 3, None, b"frame"), (SYNC, 3, None, None)]
        self.assertEqual(replayed(disk_holding({}), made).after_cut("flushed", None), {})
        self.assertEqual(replayed(disk_holding({}), made + FOLDER_SYNCED).after_cut("flushed", None), {"log": b"frame"})


class TornTest(unittest.TestCase):
    def test_an_unsynced_write_lands_in_whole_sectors_or_not_at_all(self):
        old = bytes(2048)
        landed = set()
        for seed in range(40):
            disk = replayed(disk_holding({"db": old}), [(OPEN, 3, "db", None)])
            disk.descriptors[3].write(300, bytes([1]) * 1000)
            after = disk.after_cut("torn", random.Random(seed))["db"]
            # The write's pieces in the disk's sectors 0, 1 and 2.
            pieces = (after[300:512], after[512:1024], after[1024:1300])
            for piece in pieces:
                self.assertIn(set(piece), ({0}, {1}))
            self.assertEqual(after[:300] + after[1300:], old[:300] + old[1300:])
            landed.add(tuple(set(piece) == {1} for piece in pieces))
        self.assertIn((True, False, True), landed)  # torn, not only kept or dropped whole


if __name__ == "__main__":
    unittest.main()
