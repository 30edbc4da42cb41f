using Engine;

// Messages of the scripts' own, as the message log's printer walks them: a nested one, repeated numbers and repeated
// messages, a note of a class that derives from no bound class, and a link back to the message itself.
class Rune : IMessage {
    public int level;
    public string name = "";

    public override void MergeFrom(CodedInputStream input) {}
    public override void WriteTo(CodedOutputStream output) {}
    public override int CalculateSize() { return 0; }
}

enum Mood { Calm = 1, Angry = 2 }

class Note {
    public bool sealed_ = false;
    public float weight = 2.5f;
    public Note again;
}

// A message that holds the next of its kind, as a peer may nest it, each numbered by its depth.
class Link : IMessage {
    public int depth;
    public Link next;

    public override void MergeFrom(CodedInputStream input) {
        uint tag;
        while ((tag = input.ReadTag()) != 0) {
            if (tag == 8) {
                depth = input.ReadInt32();
            } else if (tag == 18) {
                next = new Link();
                input.ReadMessage(next);
            } else {
                input.SkipLastField();
            }
        }
    }
    public override void WriteTo(CodedOutputStream output) {}
    public override int CalculateSize() { return 0; }
}

class Satchel : IMessage {
    public int owner = 42;
    // A list of the scripts' own class is held as slots of its face, which native code cannot walk yet.
    public Engine.List<object> runes = new Engine.List<object>();
    public Engine.List<int> codes = new Engine.List<int>();
    public Rune best = null;
    public Note note = new Note();
    public Satchel self;
    public Mood mood = Mood.Angry;
    public Mood odd = (Mood)9;
    public Message.Agreement.LogType way = Message.Agreement.LogType.RECEIVED;

    public override void MergeFrom(CodedInputStream input) {}
    public override void WriteTo(CodedOutputStream output) {}
    public override int CalculateSize() { return 0; }
}

static class ScriptMessages {
    static object Satchel() {
        var satchel = new Satchel();
        satchel.runes.Add(new Rune { level = 3, name = "火" });
        satchel.runes.Add(new Rune { level = 5, name = "冰" });
        satchel.codes.Add(7);
        satchel.note.again = satchel.note;
        satchel.self = satchel;
        return satchel;
    }

    // A satchel whose note starts a chain of 200 notes, each holding the next.
    static object Chain() {
        var satchel = new Satchel();
        var note = satchel.note;
        for (int i = 1; i < 200; ++i) {
            note.again = new Note();
            note = note.again;
        }
        return satchel;
    }

    // A link read from the wire with the given number of links nested below it.
    static object Links(int below) {
        var inner = new System.Collections.Generic.List<byte>();
        inner.Add(8);
        Varint(inner, below);
        for (int depth = below - 1; depth >= 0; --depth) {
            var outer = new System.Collections.Generic.List<byte>();
            outer.Add(8);
            Varint(outer, depth);
            outer.Add(18);
            Varint(outer, inner.Count);
            outer.AddRange(inner);
            inner = outer;
        }
        var top = new Link();
        top.MergeFrom(new CodedInputStream(inner.ToArray()));
        return top;
    }

    static void Varint(System.Collections.Generic.List<byte> bytes, int value) {
        uint rest = (uint)value;
        for (; rest >= 0x80; rest >>= 7) bytes.Add((byte)(rest | 0x80));
        bytes.Add((byte)rest);
    }
}
