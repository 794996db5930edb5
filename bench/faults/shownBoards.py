"""A puzzle's board as the player sees it, read from a dump of the play screen or from the
progress the game stored, so the two can be compared: for each blank mass, in mass order, its
number and, where no number covers them, its memo digits (as a set: the board shows them in
their places, not in the order entered)."""

import json


def blanks(question):
    return [mass for mass, digit in enumerate(question) if digit == "0"]


def empty(question):
    """The board of a puzzle never played."""
    return tuple((mass, "", ()) for mass in blanks(question))


def as_seen(number, memo):
    return number, () if number else tuple(sorted(memo))


def shown(dump, question):
    """The board a scene dump shows, or None when it is not the play screen showing `question`."""
    if dump.get("scene") != "NumberPlace":
        return None
    nodes = dump["nodes"]
    board = []
    for at, node in enumerate(nodes):
        if node["type"] != "NumberMassLayer":
            continue
        mass = node["tag"]
        labels = []
        for label in nodes[at + 1:]:
            if label["type"] != "Label":
                break
            labels.append(label)
        if not labels:
            return None
        if question[mass] != "0":
            if labels[0]["text"] != question[mass]:
                return None  # another puzzle's givens
            continue
        number = labels[0]["text"] if labels[0]["shown"] else ""
        board.append((mass,) + as_seen(number, [m["text"] for m in labels[1:] if m["shown"] and m["text"]]))
    board.sort()
    return tuple(board) if [entry[0] for entry in board] == blanks(question) else None


def stored(inputs_text, question):
    """The board a stored inputs text holds, or None when it is not one of the game's."""
    try:
        inputs = json.loads(inputs_text)
    except (TypeError, ValueError):
        return None
    if not isinstance(inputs, dict) or set(inputs) != {str(m) for m in blanks(question)}:
        return None
    board = []
    for mass in blanks(question):
        entry = inputs[str(mass)]
        if not isinstance(entry, dict) or not isinstance(entry.get("number"), str) or \
                not isinstance(entry.get("memo"), list) or not all(isinstance(d, str) for d in entry["memo"]):
            return None
        board.append((mass,) + as_seen(entry["number"], entry["memo"]))
    return tuple(board)


def described(board):
    """A board in a few words, for a message: the masses that hold something."""
    return " ".join("%d:%s" % (mass, number or "[%s]" % "".join(memo)) for mass, number, memo in board
                    if number or memo) or "empty"
