using System;
using System.Runtime.InteropServices;

namespace Engine {

/// A 4 × 4 matrix of floats, copied as a value, stored by column as the host's is and applied to column vectors.
/// Field mRC is at row R, column C.
[StructLayout(LayoutKind.Sequential)]
public struct Matrix : IEquatable<Matrix> {
    public float m00, m10, m20, m30;
    public float m01, m11, m21, m31;
    public float m02, m12, m22, m32;
    public float m03, m13, m23, m33;

    public static Matrix identity {
        get {
            var result = new Matrix();
            result.m00 = result.m11 = result.m22 = result.m33 = 1;
            return result;
        }
    }

    /// Raises the index-out-of-range error outside 0 to 3.
    public float this[int row, int column] {
        get { return Get(Index(row, column)); }
        set { Set(Index(row, column), value); }
    }

    /// A matrix that moves by `offset`.
    public static Matrix Translate(Vector3 offset) {
        Matrix result = identity;
        result.m03 = offset.x;
        result.m13 = offset.y;
        result.m23 = offset.z;
        return result;
    }

    /// A matrix that scales each axis by its own factor.
    public static Matrix Scale(Vector3 factors) {
        Matrix result = identity;
        result.m00 = factors.x;
        result.m11 = factors.y;
        result.m22 = factors.z;
        return result;
    }

    public static Matrix operator *(Matrix a, Matrix b) {
        var result = new Matrix();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.Get(Index(row, k)) * b.Get(Index(k, column));
                result.Set(Index(row, column), sum);
            }
        }
        return result;
    }

    /// For affine matrices: there is no perspective division.
    public Vector3 MultiplyPoint(Vector3 point) {
        return MultiplyVector(point) + new Vector3(m03, m13, m23);
    }

    /// Applies all but the translation.
    public Vector3 MultiplyVector(Vector3 vector) {
        return new Vector3(m00 * vector.x + m01 * vector.y + m02 * vector.z,
                           m10 * vector.x + m11 * vector.y + m12 * vector.z,
                           m20 * vector.x + m21 * vector.y + m22 * vector.z);
    }

    /// Exact, as the host's is.
    public static bool operator ==(Matrix a, Matrix b) {
        for (int index = 0; index < 16; ++index) {
            if (a.Get(index) != b.Get(index)) return false;
        }
        return true;
    }
    public static bool operator !=(Matrix a, Matrix b) { return !(a == b); }

    public bool Equals(Matrix other) { return this == other; }
    public override bool Equals(object other) { return other is Matrix && this == (Matrix)other; }
    public override int GetHashCode() {
        int hash = 0;
        for (int index = 0; index < 16; ++index) hash = hash * 31 + Get(index).GetHashCode();
        return hash;
    }

    static int Index(int row, int column) {
        if (row < 0 || row > 3 || column < 0 || column > 3) throw new IndexOutOfRangeException("A matrix is 4 × 4.");
        return column * 4 + row;
    }

    // By storage index, column by column.
    float Get(int index) {
        switch (index) {
            case 0: return m00; case 1: return m10; case 2: return m20; case 3: return m30;
            case 4: return m01; case 5: return m11; case 6: return m21; case 7: return m31;
            case 8: return m02; case 9: return m12; case 10: return m22; case 11: return m32;
            case 12: return m03; case 13: return m13; case 14: return m23; default: return m33;
        }
    }

    void Set(int index, float value) {
        switch (index) {
            case 0: m00 = value; break; case 1: m10 = value; break; case 2: m20 = value; break; case 3: m30 = value; break;
            case 4: m01 = value; break; case 5: m11 = value; break; case 6: m21 = value; break; case 7: m31 = value; break;
            case 8: m02 = value; break; case 9: m12 = value; break; case 10: m22 = value; break; case 11: m32 = value; break;
            case 12: m03 = value; break; case 13: m13 = value; break; case 14: m23 = value; break; default: m33 = value; break;
        }
    }
}

}
