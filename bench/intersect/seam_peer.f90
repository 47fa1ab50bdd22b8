! The intersection job of alaseam and keelseam in Fortran, as a peer for
! the benchmark: the same answers on standard input (no prompts), the same
! oriented network read (one free-form read per point), the panel frames,
! the line-panel search in the same loop order with the same single
! precision arithmetic, and the intersection table "(i5,7f10.5)".
! Argument 1: "first" (alaseam's choice: the first panel with a candidate)
! or "best" (keelseam's: the smallest residual); argument 2: the table file.
program seam_peer
  use, intrinsic :: ieee_arithmetic, only: ieee_is_finite
  implicit none
  integer, parameter :: mw = 500000
  real, allocatable :: w(:)
  integer, allocatable :: iint(:)
  character(len=80) :: fs, ft
  character(len=2) :: dxs, des, dxt, det
  character(len=60) :: title
  character(len=16) :: mode
  character(len=256) :: tabfile
  integer :: i1s, i2s, i1t, i2t, i3t, i4t, nw, ixs, iys, izs, ixt, iyt, izt
  integer :: ms, ns, mt, nt, npt, ii, kk, kc, ke
  logical :: first

  call get_command_argument(1, mode)
  call get_command_argument(2, tabfile)
  first = mode == 'first'
  allocate (w(mw))
  w = 0.0
  read (*, '(a)') fs
  read (*, '(a)') dxs
  read (*, '(a)') des
  read (*, *) i1s, i2s
  read (*, '(a)') ft
  read (*, '(a)') dxt
  read (*, '(a)') det
  read (*, *) i1t, i2t, i3t, i4t
  nw = 0
  call mnread(fs, dxs, des, ixs, iys, izs, ms, ns)
  call mnread(ft, dxt, det, ixt, iyt, izt, mt, nt)
  npt = (mt - 1) * (nt - 1)
  ii = 3 * ms * ns + 2 + 3 * mt * nt
  kk = ii + 4 * ns
  if (kk + 20 * npt + 3 * ns - 1 > mw) stop 'storage'
  allocate (iint(ns))
  call panels(w(ixt), w(iyt), w(izt), mt, nt, w(kk), w(kk + npt), w(kk + 2 * npt), &
              w(kk + 3 * npt), w(kk + 7 * npt), w(kk + 11 * npt), w(kk + 12 * npt), &
              w(kk + 13 * npt), w(kk + 14 * npt), w(kk + 15 * npt), w(kk + 16 * npt), &
              w(kk + 17 * npt), w(kk + 18 * npt), w(kk + 19 * npt), npt)
  kc = kk + 20 * npt
  call surfx(w(ixs), w(iys), w(izs), ms, ns, w(kk), w(kk + npt), w(kk + 2 * npt), &
             w(kk + 3 * npt), w(kk + 7 * npt), w(kk + 11 * npt), w(kk + 12 * npt), &
             w(kk + 13 * npt), w(kk + 14 * npt), w(kk + 15 * npt), w(kk + 16 * npt), &
             w(kk + 17 * npt), w(kk + 18 * npt), w(kk + 19 * npt), npt, &
             w(kc), w(kc + ns), w(kc + 2 * ns), w(ii), w(ii + ns), w(ii + 2 * ns), iint)
  open (2, file=tabfile)
  write (2, '(a,a)') ' iint      xint      yint      zint', &
    '      xsis      etas      xsit      etat'
  do ke = 1, ns
    kk = ke
    if (des(1:1) == '-') kk = ns + 1 - ke
    call row(kk)
  end do
  close (2)

contains

  subroutine mnread(fname, xs, es, ix, iy, iz, m, n)
    character(len=*), intent(in) :: fname, xs, es
    integer, intent(out) :: ix, iy, iz, m, n
    integer :: imax, jmax, i, j, p, q, ios
    logical :: iup, jup, there
    m = 0
    n = 0
    ix = 1
    iy = 1
    iz = 1
    inquire (file=trim(fname), exist=there)
    if (.not. there) return
    open (1, file=trim(fname), status='old')
    read (1, '(2i5,10x,a)', iostat=ios) imax, jmax, title
    if (ios < 0) return
    if (nw + 3 * imax * jmax > mw) stop 'network too large'
    ix = nw + 1
    iy = nw + 1 + imax * jmax
    iz = nw + 1 + 2 * imax * jmax
    nw = nw + 3 * imax * jmax + 1
    iup = xs == '+m' .or. es == '+m'
    jup = xs == '+n' .or. es == '+n'
    if (xs(2:2) == 'n') then
      m = jmax
      n = imax
    else
      m = imax
      n = jmax
    end if
    do j = 1, jmax
      do i = 1, imax
        if (xs(2:2) == 'n') then
          p = j
          if (.not. jup) p = jmax + 1 - j
          q = i
          if (.not. iup) q = imax + 1 - i
        else
          p = i
          if (.not. iup) p = imax + 1 - i
          q = j
          if (.not. jup) q = jmax + 1 - j
        end if
        read (1, *) w(ix + p - 1 + (q - 1) * m), w(iy + p - 1 + (q - 1) * m), &
          w(iz + p - 1 + (q - 1) * m)
      end do
    end do
    close (1)
  end subroutine mnread

  subroutine panels(x, y, z, m, n, xc, yc, zc, cxsi, ceta, e1x, e1y, e1z, e2x, e2y, e2z, &
                    gnx, gny, gnz, np)
    integer, intent(in) :: m, n, np
    real, intent(in) :: x(m, n), y(m, n), z(m, n)
    real, intent(out) :: xc(np), yc(np), zc(np), cxsi(np, 4), ceta(np, 4)
    real, intent(out) :: e1x(np), e1y(np), e1z(np), e2x(np), e2y(np), e2z(np)
    real, intent(out) :: gnx(np), gny(np), gnz(np)
    real :: px(4), py(4), pz(4), cx, cy, cz, t1x, t1y, t1z, t2x, t2y, t2z
    real :: rnx, rny, rnz, an, at2, tnx, tny, tnz, den, skewz
    integer :: i, j, p, c
    if (n < 2 .or. m < 2) return
    do j = 1, n - 1
      do i = 1, m - 1
        p = i + (j - 1) * (m - 1)
        px = [x(i, j), x(i + 1, j), x(i + 1, j + 1), x(i, j + 1)]
        py = [y(i, j), y(i + 1, j), y(i + 1, j + 1), y(i, j + 1)]
        pz = [z(i, j), z(i + 1, j), z(i + 1, j + 1), z(i, j + 1)]
        cx = 0.25 * (px(1) + px(2) + px(3) + px(4))
        cy = 0.25 * (py(1) + py(2) + py(3) + py(4))
        cz = 0.25 * (pz(1) + pz(2) + pz(3) + pz(4))
        t1x = 0.25 * (px(2) + px(3) - px(1) - px(4))
        t1y = 0.25 * (py(2) + py(3) - py(1) - py(4))
        t1z = 0.25 * (pz(2) + pz(3) - pz(1) - pz(4))
        t2x = 0.25 * (px(3) + px(4) - px(1) - px(2))
        t2y = 0.25 * (py(3) + py(4) - py(1) - py(2))
        t2z = 0.25 * (pz(3) + pz(4) - pz(1) - pz(2))
        rnx = t1y * t2z - t1z * t2y
        rny = t1z * t2x - t1x * t2z
        rnz = t1x * t2y - t1y * t2x
        an = sqrt(rnx * rnx + rny * rny + rnz * rnz)
        if (1.0e-6 > sqrt(4.0 * an)) then
          write (*, '(a,i5,a)') ' warning from panels: panel', p, ' sqrt(area) < eps'
          an = 1.0e-6 * 1.0e-6 / 4.0
        end if
        gnx(p) = rnx / an
        gny(p) = rny / an
        gnz(p) = rnz / an
        at2 = sqrt(t2x * t2x + t2y * t2y + t2z * t2z)
        e1x(p) = 0.0
        e1y(p) = 0.0
        e1z(p) = 0.0
        e2x(p) = 0.0
        e2y(p) = 0.0
        e2z(p) = 0.0
        if (at2 /= 0.0) then
          e2x(p) = t2x / at2
          e2y(p) = t2y / at2
          e2z(p) = t2z / at2
          tnx = t2y * rnz - t2z * rny
          tny = t2z * rnx - t2x * rnz
          tnz = t2x * rny - t2y * rnx
          den = at2 * an
          e1x(p) = tnx / den
          e1y(p) = tny / den
          e1z(p) = tnz / den
        end if
        xc(p) = cx
        yc(p) = cy
        zc(p) = cz
        do c = 1, 4
          cxsi(p, c) = e1x(p) * (px(c) - cx) + e1y(p) * (py(c) - cy) + e1z(p) * (pz(c) - cz)
          ceta(p, c) = e2x(p) * (px(c) - cx) + e2y(p) * (py(c) - cy) + e2z(p) * (pz(c) - cz)
        end do
        skewz = abs((px(4) - cx) * gnx(p) + (py(4) - cy) * gny(p) + (pz(4) - cz) * gnz(p)) &
                / (sqrt(t1x * t1x + t1y * t1y + t1z * t1z) + at2)
        if (skewz > 0.5) write (*, '(a,i5,a)') ' warning from panels: panel', p, ' skewz > skewmx'
      end do
    end do
  end subroutine panels

  ! Accepted roots of al r**2 + be r + ga = 0: inside the window (flag 1) or
  ! beyond the bound whose extrapolation is allowed (flag -1).
  subroutine roots(al, be, ga, extlo, exthi, r, fl, nr)
    real, intent(in) :: al, be, ga
    logical, intent(in) :: extlo, exthi
    real, intent(out) :: r(2)
    integer, intent(out) :: fl(2), nr
    real :: d, sq
    nr = 0
    if (abs(al) <= 1.0e-6) then
      if (abs(be) > 1.0e-6) call take(-ga / be, extlo, exthi, r, fl, nr)
      return
    end if
    d = be * be - 4.0 * al * ga
    if (d < 0.0) d = 0.0
    sq = sqrt(d)
    call take((sq - be) / (2.0 * al), extlo, exthi, r, fl, nr)
    call take((-be - sq) / (2.0 * al), extlo, exthi, r, fl, nr)
  end subroutine roots

  subroutine take(v, extlo, exthi, r, fl, nr)
    real, intent(in) :: v
    logical, intent(in) :: extlo, exthi
    real, intent(inout) :: r(2)
    integer, intent(inout) :: fl(2), nr
    real, parameter :: lo = -1.0e-6, hi = 1.0 + 1.0e-6
      if (v > lo .and. v < hi) then
        nr = nr + 1
        r(nr) = v
        fl(nr) = 1
      else if ((v <= lo .and. extlo) .or. (v >= hi .and. exthi)) then
        nr = nr + 1
        r(nr) = v
        fl(nr) = -1
      end if
  end subroutine take

  subroutine surfx(x, y, z, m, n, xc, yc, zc, cxsi, ceta, e1x, e1y, e1z, e2x, e2y, e2z, &
                   gnx, gny, gnz, np, xint, yint, zint, sxsi, txsi, teta, iflag)
    integer, intent(in) :: m, n, np
    real, intent(in) :: x(m, n), y(m, n), z(m, n)
    real, intent(in) :: xc(np), yc(np), zc(np), cxsi(np, 4), ceta(np, 4)
    real, intent(in) :: e1x(np), e1y(np), e1z(np), e2x(np), e2y(np), e2z(np)
    real, intent(in) :: gnx(np), gny(np), gnz(np)
    real, intent(inout) :: xint(n), yint(n), zint(n), sxsi(n), txsi(n), teta(n)
    integer, intent(out) :: iflag(n)
    real, parameter :: lo = -1.0e-6, hi = 1.0 + 1.0e-6
    real :: da, db, tau, axc, ayc, azc, bxc, byc, bzc, xia, xib, ea, eb, xip, etap
    real :: a, b, c, d, e, f, dxi, deta, rs(2), rt(2), s, t, r1, r2, res, best
    real :: px, py, pz, sx, tx, te
    integer :: k, i, it, jt, p, fs(2), ft(2), nrs, nrt, u, v
    logical :: found, any_pair
    iflag = 0
    do k = 1, n
      found = .false.
      best = 0.0
      segments: do i = 1, m - 1
        do it = 1, mt - 1
          do jt = 1, nt - 1
            p = it + (jt - 1) * (mt - 1)
            axc = x(i, k) - xc(p)
            ayc = y(i, k) - yc(p)
            azc = z(i, k) - zc(p)
            bxc = x(i + 1, k) - xc(p)
            byc = y(i + 1, k) - yc(p)
            bzc = z(i + 1, k) - zc(p)
            da = gnx(p) * axc + gny(p) * ayc + gnz(p) * azc
            db = gnx(p) * bxc + gny(p) * byc + gnz(p) * bzc
            if (da == db) cycle
            tau = da / (da - db)
            if (.not. ieee_is_finite(tau)) cycle
            if (.not. (tau >= lo .or. (i == 1 .and. i1s /= 0))) cycle
            if (.not. (tau <= hi .or. (i == m - 1 .and. i2s /= 0))) cycle
            xia = e1x(p) * axc + e1y(p) * ayc + e1z(p) * azc
            xib = e1x(p) * bxc + e1y(p) * byc + e1z(p) * bzc
            ea = e2x(p) * axc + e2y(p) * ayc + e2z(p) * azc
            eb = e2x(p) * bxc + e2y(p) * byc + e2z(p) * bzc
            xip = xia + tau * (xib - xia)
            etap = ea + tau * (eb - ea)
            a = cxsi(p, 2) - cxsi(p, 1)
            b = cxsi(p, 4) - cxsi(p, 1)
            c = cxsi(p, 1) + cxsi(p, 3) - cxsi(p, 2) - cxsi(p, 4)
            d = ceta(p, 2) - ceta(p, 1)
            e = ceta(p, 4) - ceta(p, 1)
            f = ceta(p, 1) + ceta(p, 3) - ceta(p, 2) - ceta(p, 4)
            dxi = xip - cxsi(p, 1)
            deta = etap - ceta(p, 1)
            call roots(c * d - f * a, d * b + f * dxi - a * e - c * deta, dxi * e - deta * b, &
                       it == 1 .and. i1t /= 0, it == mt - 1 .and. i2t /= 0, rs, fs, nrs)
            if (nrs == 0) cycle
            call roots(c * e - f * b, e * a + f * dxi - b * d - c * deta, dxi * d - deta * a, &
                       jt == 1 .and. i3t /= 0, jt == nt - 1 .and. i4t /= 0, rt, ft, nrt)
            if (nrt == 0) cycle
            any_pair = .false.
            do u = 1, nrs
              do v = 1, nrt
                s = rs(u)
                t = rt(v)
                r1 = ceta(p, 1) + d * s + e * t + f * s * t - etap
                r2 = cxsi(p, 1) + a * s + b * t + c * s * t - xip
                res = sqrt(r1 * r1 + r2 * r2)
                px = x(i, k) + (x(i + 1, k) - x(i, k)) * tau
                py = y(i, k) + (y(i + 1, k) - y(i, k)) * tau
                pz = z(i, k) + (z(i + 1, k) - z(i, k)) * tau
                sx = real(i) + tau
                tx = real(it) + s
                te = real(jt) + t
                if (.not. (ieee_is_finite(res) .and. ieee_is_finite(px) .and. &
                           ieee_is_finite(py) .and. ieee_is_finite(pz) .and. &
                           ieee_is_finite(sx) .and. ieee_is_finite(tx) .and. &
                           ieee_is_finite(te))) cycle
                any_pair = .true.
                if (found .and. .not. (res < best)) cycle
                found = .true.
                best = res
                iflag(k) = -1
                if (fs(u) == 1 .and. ft(v) == 1) iflag(k) = 1
                sxsi(k) = sx
                txsi(k) = tx
                teta(k) = te
                xint(k) = px
                yint(k) = py
                zint(k) = pz
              end do
            end do
            if (any_pair .and. first) exit segments
          end do
        end do
      end do segments
    end do
  end subroutine surfx

  ! Position along one stored direction of sign sg and count cnt.
  real function along(sg, cnt, v)
    character, intent(in) :: sg
    integer, intent(in) :: cnt
    real, intent(in) :: v
    along = v
    if (sg == '-') along = real(cnt + 1) - v
  end function along

  ! A stored position (p along xsi, q along eta) of a network of m by n
  ! stored points, mapped back to the file's own i and j.
  subroutine filepos(xs, es, m, n, p, q, fi, fj)
    character(len=2), intent(in) :: xs, es
    integer, intent(in) :: m, n
    real, intent(in) :: p, q
    real, intent(out) :: fi, fj
    real :: pf, qf
    pf = along(xs(1:1), m, p)
    qf = along(es(1:1), n, q)
    fi = pf
    fj = qf
    if (xs(2:2) == 'n') then
      fi = qf
      fj = pf
    end if
  end subroutine filepos

  subroutine row(k)
    integer, intent(in) :: k
    real :: si, sj, ti, tj
    call filepos(dxs, des, ms, ns, w(ii + k - 1), real(k), si, sj)
    call filepos(dxt, det, mt, nt, w(ii + ns + k - 1), w(ii + 2 * ns + k - 1), ti, tj)
    write (2, '(i5,7f10.5)') iint(k), w(kc + k - 1), w(kc + ns + k - 1), &
      w(kc + 2 * ns + k - 1), si, sj, ti, tj
  end subroutine row

end program seam_peer
