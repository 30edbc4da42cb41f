using System;
using System.Runtime.InteropServices;

namespace Engine {

/// A vector of two floats, copied as a value; the host's has the same layout.
[StructLayout(LayoutKind.Sequential)]
public struct Vector2 : IEquatable<Vector2> {
    public float x, y;

    public Vector2(float x, float y) { this.x = x; this.y = y; }

    public static Vector2 zero { get { return new Vector2(0, 0); } }
    public static Vector2 one { get { return new Vector2(1, 1); } }

    public float magnitude { get { return (float)Math.Sqrt(x * x + y * y); } }

    public static Vector2 operator +(Vector2 a, Vector2 b) { return new Vector2(a.x + b.x, a.y + b.y); }
    public static Vector2 operator -(Vector2 a, Vector2 b) { return new Vector2(a.x - b.x, a.y - b.y); }
    public static Vector2 operator -(Vector2 a) { return new Vector2(-a.x, -a.y); }
    public static Vector2 operator *(Vector2 a, float d) { return new Vector2(a.x * d, a.y * d); }
    public static Vector2 operator *(float d, Vector2 a) { return a * d; }
    public static Vector2 operator /(Vector2 a, float d) { return new Vector2(a.x / d, a.y / d); }
    /// Exact, as the host's is.
    public static bool operator ==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    public static bool operator !=(Vector2 a, Vector2 b) { return !(a == b); }
    public static implicit operator Vector3(Vector2 v) { return new Vector3(v.x, v.y, 0); }

    public bool Equals(Vector2 other) { return this == other; }
    public override bool Equals(object other) { return other is Vector2 && this == (Vector2)other; }
    public override int GetHashCode() { return x.GetHashCode() ^ (y.GetHashCode() << 2); }
    public override string ToString() { return "(" + x.ToString("F1") + ", " + y.ToString("F1") + ")"; }
}

/// A vector of three floats, copied as a value; the host's has the same layout.
[StructLayout(LayoutKind.Sequential)]
public struct Vector3 : IEquatable<Vector3> {
    public float x, y, z;

    public Vector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
    public Vector3(float x, float y) : this(x, y, 0) {}

    public static Vector3 zero { get { return new Vector3(0, 0, 0); } }
    public static Vector3 one { get { return new Vector3(1, 1, 1); } }

    public float magnitude { get { return (float)Math.Sqrt(x * x + y * y + z * z); } }

    public static Vector3 operator +(Vector3 a, Vector3 b) { return new Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
    public static Vector3 operator -(Vector3 a, Vector3 b) { return new Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
    public static Vector3 operator -(Vector3 a) { return new Vector3(-a.x, -a.y, -a.z); }
    public static Vector3 operator *(Vector3 a, float d) { return new Vector3(a.x * d, a.y * d, a.z * d); }
    public static Vector3 operator *(float d, Vector3 a) { return a * d; }
    public static Vector3 operator /(Vector3 a, float d) { return new Vector3(a.x / d, a.y / d, a.z / d); }
    /// Exact, as the host's is.
    public static bool operator ==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    public static bool operator !=(Vector3 a, Vector3 b) { return !(a == b); }
    public static implicit operator Vector2(Vector3 v) { return new Vector2(v.x, v.y); }

    public bool Equals(Vector3 other) { return this == other; }
    public override bool Equals(object other) { return other is Vector3 && this == (Vector3)other; }
    public override int GetHashCode() { return x.GetHashCode() ^ (y.GetHashCode() << 2) ^ (z.GetHashCode() >> 2); }
    public override string ToString() {
        return "(" + x.ToString("F1") + ", " + y.ToString("F1") + ", " + z.ToString("F1") + ")";
    }
}

/// A vector of four floats, copied as a value; the host's has the same layout.
[StructLayout(LayoutKind.Sequential)]
public struct Vector4 : IEquatable<Vector4> {
    public float x, y, z, w;

    public Vector4(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }

    public static bool operator ==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
    public static bool operator !=(Vector4 a, Vector4 b) { return !(a == b); }

    public bool Equals(Vector4 other) { return this == other; }
    public override bool Equals(object other) { return other is Vector4 && this == (Vector4)other; }
    public override int GetHashCode() { return x.GetHashCode() ^ (y.GetHashCode() << 2) ^ (z.GetHashCode() >> 2) ^ w.GetHashCode(); }
}

/// A rotation, copied as a value, in the host's order x, y, z, w.
[StructLayout(LayoutKind.Sequential)]
public struct Quaternion : IEquatable<Quaternion> {
    public float x, y, z, w;

    public Quaternion(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }

    public static Quaternion identity { get { return new Quaternion(0, 0, 0, 1); } }

    public static bool operator ==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    public static bool operator !=(Quaternion a, Quaternion b) { return !(a == b); }

    public bool Equals(Quaternion other) { return this == other; }
    public override bool Equals(object other) { return other is Quaternion && this == (Quaternion)other; }
    public override int GetHashCode() { return x.GetHashCode() ^ (y.GetHashCode() << 2) ^ (z.GetHashCode() >> 2) ^ w.GetHashCode(); }
}

}
