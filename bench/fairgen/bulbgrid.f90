! Peer of fairgen's bulb grid generator for the benchmark: reads the dump of
! bench_fairgen_dump (the input bulb, the deck values and the boundary lines
! of each half), builds both halves with the transfinite initial grid, the
! control functions, the two smoothing stages around the boundary angles and
! the control update, prints the iteration lines and writes the bulb
! network.  Arrays are passed from the element named with their declared
! first dimension, 17 and 9 for the bulb, 30 and 10 for the new grid.
program bulbgrid
  implicit none
  integer, parameter :: ni = 30, nj = 10, bi = 17, bj = 9
  real :: xin(bi, bj), yin(bi, bj), zin(bi, bj)
  real :: u(ni, nj), v(ni, nj), x(ni, nj), y(ni, nj), z(ni, nj)
  real :: phi(ni, nj), psi(ni, nj), phi0(ni, nj), psi0(ni, nj)
  real :: ulo(ni, nj), vlo(ni, nj)
  real :: prow(ni, 2), qrow(ni, 2), su(ni, 2), angi(ni, 2), deli(ni, 2)
  real :: pcol(nj, 2), qcol(nj, 2), sv(nj, 2), angj(nj, 2), delj(nj, 2)
  integer :: imi, jmi, imo, jmo, nit1, nit2, iwing, mods(4), ipw(8), jmoh, iter, i, j, last
  real :: omg1, omg2, relx, rlim, dcy(4), dec(8), resrms, resmax
  character(len=80) :: title
  character(len=256) :: dumpname, outname

  call get_command_argument(1, dumpname)
  call get_command_argument(2, outname)
  open (1, file=dumpname, status='old')
  read (1, *) imi, jmi, imo, jmo, nit1, nit2, iwing
  read (1, *) omg1, omg2, relx, rlim
  read (1, *) mods
  read (1, *) dcy, dec
  read (1, *) ipw
  read (1, '(a)') title
  read (1, *) ((xin(i, j), yin(i, j), zin(i, j), i = 1, imi), j = 1, jmi)
  read (1, *) ((u(i, j), v(i, j), i = 1, imo), j = 1, jmo)
  read (1, *) ((ulo(i, j), vlo(i, j), i = 1, imo), j = 1, jmo)
  close (1)
  jmoh = (jmo + 1)/2
  iter = 0
  resrms = 0.0
  resmax = 0.0
  call half(1)
  open (2, file=outname)
  write (2, '(2i5,10x,a)') imo, jmo + iwing, title(1:len_trim(title))
  last = jmoh - 1
  if (iwing /= 0) last = jmoh
  write (2, '(3e16.8)') ((x(i, j), y(i, j), z(i, j), i = 1, imo), j = 1, last)
  u = ulo
  v = vlo
  call half(jmoh)
  write (2, '(3e16.8)') ((x(i, j), y(i, j), z(i, j), i = 1, imo), j = jmoh, jmo)
  close (2)

contains

  subroutine half(r)
    integer, intent(in) :: r
    integer :: l, n, nh, ia(4), is(4)
    real :: omega, rr, rx, rl, da(4), db(4)
    l = r + jmoh - 1
    call partfi(xin, yin, zin, bi, bj, imi, jmi, u(1, r), v(1, r), x(1, r), y(1, r), z(1, r), &
                su(1, 1), sv(r, 1), ni, nj, imo, jmoh)
    call partfi(xin, yin, zin, bi, bj, imi, jmi, u(2, r), v(2, r), x(2, r), y(2, r), z(2, r), &
                su(2, 1), sv(r, 1), ni, nj, imo - 1, jmoh)
    call tandm(x(2, r), y(2, r), z(2, r), su(2, 1), sv(r, 1), phi(2, r), psi(2, r), ni, nj, &
               imo - 1, jmoh)
    if (nit1 > 0) then
      nh = int(0.5*real(nit1))
      rr = exp(log(4.0)/real(nh))
      omega = omg1/4.0/rr
      resrms = 0.0
      resmax = 0.0
      iter = 1
      do n = 1, nit1
        if (iter <= nh) omega = omega*rr
        call uvsolv(xin, yin, zin, bi, bj, imi, jmi, u(2, r), v(2, r), x(2, r), y(2, r), &
                    z(2, r), phi(2, r), psi(2, r), ni, nj, imo - 1, jmoh, omega, iter, &
                    resrms, resmax)
        write (*, '(a,i5,2e13.5)') ' iter,resrms,resmax=', iter, resrms, resmax
        iter = iter + 1
      end do
      iter = iter - 1
      write (*, '(a,i5,2e13.5)') ' iter,resrms,resmax=', iter, resrms, resmax
    end if
    ia = (/3, 3, 1, 1/)
    is = (/1, 1, 1, 1/)
    da = (/dec(1), dec(3), dec(5), dec(7)/)
    db = (/dec(2), dec(4), dec(6), dec(8)/)
    call angdel(ia, is, da, db, x(2, r), y(2, r), z(2, r), ni, nj, imo - 1, jmoh, su(2, 1), &
                sv(r, 1), angi(2, 1), angj(r, 1), deli(2, 1), delj(r, 1))
    do i = 2, imo
      prow(i, 1) = phi(i, r)
      prow(i, 2) = phi(i, l)
      qrow(i, 1) = psi(i, r)
      qrow(i, 2) = psi(i, l)
    end do
    do j = r, l
      pcol(j, 1) = phi(2, j)
      pcol(j, 2) = phi(imo, j)
      qcol(j, 1) = psi(2, j)
      qcol(j, 2) = psi(imo, j)
      do i = 2, imo
        phi0(i, j) = phi(i, j)
        psi0(i, j) = psi(i, j)
      end do
    end do
    if (nit2 > 0) then
      rx = relx
      rl = rlim
      nh = int(0.5*real(nit2))
      rr = exp(log(4.0)/real(nh))
      omega = omg2/4.0/rr
      iter = nit1 + 1
      do n = 1, nit2
        if (iter - nit1 <= nh) omega = omega*rr
        call phipsi(x(2, r), y(2, r), z(2, r), phi(2, r), psi(2, r), phi0(2, r), psi0(2, r), &
                    ni, nj, imo - 1, jmoh, prow(2, 1), qrow(2, 1), pcol(r, 1), qcol(r, 1), &
                    angi(2, 1), angj(r, 1), deli(2, 1), delj(r, 1), mods, dcy, ipw, omega, &
                    rx, rl)
        call uvsolv(xin, yin, zin, bi, bj, imi, jmi, u(2, r), v(2, r), x(2, r), y(2, r), &
                    z(2, r), phi(2, r), psi(2, r), ni, nj, imo - 1, jmoh, omega, iter, &
                    resrms, resmax)
        write (*, '(a,i5,2e13.5)') ' iter,resrms,resmax=', iter, resrms, resmax
        iter = iter + 1
      end do
      iter = iter - 1
      write (*, '(a,i5,2e13.5)') ' iter,resrms,resmax=', iter, resrms, resmax
    end if
  end subroutine half

  logical function finite(a)
    real, intent(in) :: a
    finite = abs(a) <= huge(a)
  end function finite

  ! Normalised running lengths of the boundary lines, in (u, v).
  subroutine uvst(u, v, su, sv, idim, jdim, im, jm)
    integer, intent(in) :: idim, jdim, im, jm
    real :: u(idim, *), v(idim, *), su(idim, 2), sv(jdim, 2)
    integer :: i, j, k, ib
    real :: du, dv
    do k = 1, 2
      j = 1
      if (k == 2) j = jm
      su(1, k) = 0.0
      do i = 2, im
        du = u(i, j) - u(i - 1, j)
        dv = v(i, j) - v(i - 1, j)
        su(i, k) = su(i - 1, k) + sqrt(du*du + dv*dv)
      end do
      call normal(su(1, k), im)
    end do
    do k = 1, 2
      ib = 1
      if (k == 2) ib = im
      sv(1, k) = 0.0
      do j = 2, jm
        du = u(ib, j) - u(ib, j - 1)
        dv = v(ib, j) - v(ib, j - 1)
        sv(j, k) = sv(j - 1, k) + sqrt(du*du + dv*dv)
      end do
      call normal(sv(1, k), jm)
    end do
  end subroutine uvst

  subroutine xyzst(x, y, z, sx, sy, idim, jdim, im, jm)
    integer, intent(in) :: idim, jdim, im, jm
    real :: x(idim, *), y(idim, *), z(idim, *), sx(idim, 2), sy(jdim, 2)
    integer :: i, j, k, ib
    real :: dx, dy, dz
    do k = 1, 2
      j = 1
      if (k == 2) j = jm
      sx(1, k) = 0.0
      do i = 2, im
        dx = x(i, j) - x(i - 1, j)
        dy = y(i, j) - y(i - 1, j)
        dz = z(i, j) - z(i - 1, j)
        sx(i, k) = sx(i - 1, k) + sqrt(dx*dx + dy*dy + dz*dz)
      end do
      call normal(sx(1, k), im)
    end do
    do k = 1, 2
      ib = 1
      if (k == 2) ib = im
      sy(1, k) = 0.0
      do j = 2, jm
        dx = x(ib, j) - x(ib, j - 1)
        dy = y(ib, j) - y(ib, j - 1)
        dz = z(ib, j) - z(ib, j - 1)
        sy(j, k) = sy(j - 1, k) + sqrt(dx*dx + dy*dy + dz*dz)
      end do
      call normal(sy(1, k), jm)
    end do
  end subroutine xyzst

  subroutine normal(s, n)
    integer, intent(in) :: n
    real :: s(n)
    integer :: k
    real :: r
    if (s(n) > 1e-6) then
      r = 1.0/s(n)
      do k = 2, n
        s(k) = s(k)*r
      end do
    else
      do k = 2, n
        s(k) = real(k - 1)/real(n - 1)
      end do
    end if
  end subroutine normal

  ! Transfinite blend of w1 and w2 from their boundary lines.
  subroutine tfi(w1, w2, sa, sb, idim, jdim, im, jm)
    integer, intent(in) :: idim, jdim, im, jm
    real :: w1(idim, *), w2(idim, *), sa(idim, 2), sb(jdim, 2)
    integer :: i, j
    real :: a1, a2, b1, b2, d, s, t
    do j = 2, jm - 1
      do i = 2, im - 1
        a1 = sa(i, 1)
        a2 = sa(i, 2)
        b1 = sb(j, 1)
        b2 = sb(j, 2)
        d = 1.0 - (a2 - a1)*(b2 - b1)
        s = (a1 + (a2 - a1)*b1)/d
        t = (b1 + (b2 - b1)*a1)/d
        w1(i, j) = (1.0 - t)*w1(i, 1) + t*w1(i, jm) + (1.0 - s)*w1(1, j) + s*w1(im, j) - &
                   ((1.0 - s)*(1.0 - t)*w1(1, 1) + s*(1.0 - t)*w1(im, 1) + &
                    (1.0 - s)*t*w1(1, jm) + s*t*w1(im, jm))
        w2(i, j) = (1.0 - t)*w2(i, 1) + t*w2(i, jm) + (1.0 - s)*w2(1, j) + s*w2(im, j) - &
                   ((1.0 - s)*(1.0 - t)*w2(1, 1) + s*(1.0 - t)*w2(im, 1) + &
                    (1.0 - s)*t*w2(1, jm) + s*t*w2(im, jm))
      end do
    end do
  end subroutine tfi

  subroutine xyzuv(xin, yin, zin, idimi, jdimi, imi, jmi, u, v, x, y, z, idim, jdim, im, jm)
    integer, intent(in) :: idimi, jdimi, imi, jmi, idim, jdim, im, jm
    real :: xin(idimi, *), yin(idimi, *), zin(idimi, *)
    real :: u(idim, *), v(idim, *), x(idim, *), y(idim, *), z(idim, *)
    integer :: i, j, iu, jv
    real :: uc, vc, fu, fv, w00, w10, w01, w11
    do j = 1, jm
      do i = 1, im
        uc = max(min(u(i, j), real(imi)), 1.0)
        vc = max(min(v(i, j), real(jmi)), 1.0)
        iu = min(imi - 1, int(uc))
        jv = min(jmi - 1, int(vc))
        fu = uc - real(iu)
        fv = vc - real(jv)
        w00 = (1.0 - fu)*(1.0 - fv)
        w10 = fu*(1.0 - fv)
        w01 = (1.0 - fu)*fv
        w11 = fu*fv
        x(i, j) = w00*xin(iu, jv) + w10*xin(iu + 1, jv) + w01*xin(iu, jv + 1) + w11*xin(iu + 1, jv + 1)
        y(i, j) = w00*yin(iu, jv) + w10*yin(iu + 1, jv) + w01*yin(iu, jv + 1) + w11*yin(iu + 1, jv + 1)
        z(i, j) = w00*zin(iu, jv) + w10*zin(iu + 1, jv) + w01*zin(iu, jv + 1) + w11*zin(iu + 1, jv + 1)
      end do
    end do
    if (jdimi < 0 .or. jdim < 0) stop
  end subroutine xyzuv

  subroutine partfi(xin, yin, zin, idimi, jdimi, imi, jmi, u, v, x, y, z, su, sv, idim, jdim, &
                    im, jm)
    integer, intent(in) :: idimi, jdimi, imi, jmi, idim, jdim, im, jm
    real :: xin(idimi, *), yin(idimi, *), zin(idimi, *)
    real :: u(idim, *), v(idim, *), x(idim, *), y(idim, *), z(idim, *), su(idim, 2), sv(jdim, 2)
    call uvst(u, v, su, sv, idim, jdim, im, jm)
    call tfi(u, v, su, sv, idim, jdim, im, jm)
    call xyzuv(xin, yin, zin, idimi, jdimi, imi, jmi, u, v, x, y, z, idim, jdim, im, jm)
  end subroutine partfi

  ! Thomas-Middlecoff value along one line of n points (stride ks in x).
  subroutine tmline(x, y, z, n, ks, out, ko)
    integer, intent(in) :: n, ks, ko
    real :: x(*), y(*), z(*), out(*)
    integer :: k, p, a, b
    real :: d1(3), d2(3), r(3, 3), total, d11, c(3)
    total = 0.0
    do k = 1, n
      p = 1 + (k - 1)*ks
      if (k == 1) then
        call get(x, y, z, 1, r(:, 1))
        call get(x, y, z, 1 + ks, r(:, 2))
        call get(x, y, z, 1 + 2*ks, r(:, 3))
        d1 = r(:, 2) - r(:, 1)
        d2 = 0.5*(8.0*r(:, 2) - 7.0*r(:, 1) - r(:, 3)) - 3.0*(r(:, 2) - r(:, 1))
      else if (k == n) then
        call get(x, y, z, p, r(:, 1))
        call get(x, y, z, p - ks, r(:, 2))
        call get(x, y, z, p - 2*ks, r(:, 3))
        d1 = r(:, 1) - r(:, 2)
        d2 = 3.0*(r(:, 1) - r(:, 2)) + 0.5*(8.0*r(:, 2) - 7.0*r(:, 1) - r(:, 3))
      else
        call get(x, y, z, p - ks, r(:, 1))
        call get(x, y, z, p, r(:, 2))
        call get(x, y, z, p + ks, r(:, 3))
        d1 = 0.5*(r(:, 3) - r(:, 1))
        d2 = r(:, 3) - 2.0*r(:, 2) + r(:, 1)
      end if
      d11 = d1(1)*d1(1) + d1(2)*d1(2) + d1(3)*d1(3)
      if (sqrt(d11) <= 1e-6) then
        out(1 + (k - 1)*ko) = 0.0
      else
        out(1 + (k - 1)*ko) = -(d1(1)*d2(1) + d1(2)*d2(2) + d1(3)*d2(3))/d11
      end if
      if (k > 1) then
        a = p
        b = p - ks
        c(1) = x(a) - x(b)
        c(2) = y(a) - y(b)
        c(3) = z(a) - z(b)
        total = total + sqrt(c(1)*c(1) + c(2)*c(2) + c(3)*c(3))
      end if
    end do
    if (total < 1e-6) then
      do k = 1, n
        out(1 + (k - 1)*ko) = 0.0
      end do
    end if
  end subroutine tmline

  subroutine get(x, y, z, p, r)
    real :: x(*), y(*), z(*), r(3)
    integer, intent(in) :: p
    r(1) = x(p)
    r(2) = y(p)
    r(3) = z(p)
  end subroutine get

  subroutine tandm(x, y, z, sx, sy, phi, psi, idim, jdim, im, jm)
    integer, intent(in) :: idim, jdim, im, jm
    real :: x(idim, *), y(idim, *), z(idim, *), sx(idim, 2), sy(jdim, 2)
    real :: phi(idim, *), psi(idim, *)
    integer :: i, j
    call tmline(x(1, 1), y(1, 1), z(1, 1), im, 1, phi(1, 1), 1)
    call tmline(x(1, jm), y(1, jm), z(1, jm), im, 1, phi(1, jm), 1)
    call tmline(x(1, 1), y(1, 1), z(1, 1), jm, idim, psi(1, 1), idim)
    call tmline(x(im, 1), y(im, 1), z(im, 1), jm, idim, psi(im, 1), idim)
    call xyzst(x, y, z, sx, sy, idim, jdim, im, jm)
    do j = 2, jm - 1
      phi(1, j) = sy(j, 1)*phi(1, jm) + (1.0 - sy(j, 1))*phi(1, 1)
      phi(im, j) = sy(j, 2)*phi(im, jm) + (1.0 - sy(j, 2))*phi(im, 1)
    end do
    do i = 2, im - 1
      psi(i, 1) = sx(i, 1)*psi(im, 1) + (1.0 - sx(i, 1))*psi(1, 1)
      psi(i, jm) = sx(i, 2)*psi(im, jm) + (1.0 - sx(i, 2))*psi(1, jm)
    end do
    call tfi(phi, psi, sx, sy, idim, jdim, im, jm)
  end subroutine tandm

  real function diffu(c)
    real, intent(in) :: c
    diffu = 0.5*abs(c)*min(abs(c)/2.0, 1.0)
  end function diffu

  real function dot(a, b)
    real, intent(in) :: a(3), b(3)
    dot = a(1)*b(1) + a(2)*b(2) + a(3)*b(3)
  end function dot

  subroutine uvsolv(xin, yin, zin, idimi, jdimi, imi, jmi, u, v, x, y, z, phi, psi, idim, jdim, &
                    im, jm, omega, iter, resrms, resmax)
    integer, intent(in) :: idimi, jdimi, imi, jmi, idim, jdim, im, jm, iter
    real :: xin(idimi, *), yin(idimi, *), zin(idimi, *)
    real :: u(idim, *), v(idim, *), x(idim, *), y(idim, *), z(idim, *), phi(idim, *), psi(idim, *)
    real :: omega, resrms, resmax
    integer :: k, ii, jj, i, j, i0, i1, di, j0, j1, dj
    real :: r(3), ra(3), rb(3), rc(3), rd(3), rk(3), re(3), rkk(3), ree(3), rke(3), rn(3)
    real :: g11, g22, g12, gg, g11k, g11e, g22k, g22e, g12k, g12e, gk, ge, tk, te
    real :: p, q, ak, ae, d, wk, we, wkk, wee, du, dv, dd, qv, sum, d1(3), d2(3), d3(3), d4(3), mv(3)
    real :: uu(1, 1), vv(1, 1), xx(1, 1), yy(1, 1), zz(1, 1)
    k = iter - 4*(iter/4)
    i0 = 2; i1 = im - 1; di = 1
    j0 = 2; j1 = jm - 1; dj = 1
    if (.not. (k == 1 .or. k == 3)) then
      i0 = im - 1; i1 = 2; di = -1
    end if
    if (.not. (k == 1 .or. k == 2)) then
      j0 = jm - 1; j1 = 2; dj = -1
    end if
    resrms = 0.0
    resmax = 0.0
    sum = 0.0
    do jj = j0, j1, dj
      j = jj
      do ii = i0, i1, di
        i = ii
        r = (/x(i, j), y(i, j), z(i, j)/)
        ra = (/x(i - 1, j), y(i - 1, j), z(i - 1, j)/)
        rb = (/x(i + 1, j), y(i + 1, j), z(i + 1, j)/)
        rc = (/x(i, j - 1), y(i, j - 1), z(i, j - 1)/)
        rd = (/x(i, j + 1), y(i, j + 1), z(i, j + 1)/)
        rk = 0.5*(rb - ra)
        re = 0.5*(rd - rc)
        rkk = rb - 2.0*r + ra
        ree = rd - 2.0*r + rc
        rke(1) = 0.25*(x(i + 1, j + 1) - x(i - 1, j + 1) - x(i + 1, j - 1) + x(i - 1, j - 1))
        rke(2) = 0.25*(y(i + 1, j + 1) - y(i - 1, j + 1) - y(i + 1, j - 1) + y(i - 1, j - 1))
        rke(3) = 0.25*(z(i + 1, j + 1) - z(i - 1, j + 1) - z(i + 1, j - 1) + z(i - 1, j - 1))
        g11 = dot(rk, rk)
        g22 = dot(re, re)
        g12 = dot(rk, re)
        gg = g11*g22 - g12*g12
        g11k = 2.0*dot(rk, rkk)
        g11e = 2.0*dot(rk, rke)
        g22k = 2.0*dot(re, rke)
        g22e = 2.0*dot(re, ree)
        g12k = dot(rk, rke) + dot(re, rkk)
        g12e = dot(rk, ree) + dot(re, rke)
        gk = g22*g11k + g11*g22k - 2.0*g12*g12k
        ge = g22*g11e + g11*g22e - 2.0*g12*g12e
        tk = (g22*gk - g12*ge)/(2.0*gg) - (g22k - g12e)
        te = (g11*ge - g12*gk)/(2.0*gg) - (g11e - g12k)
        p = phi(i, j)
        q = psi(i, j)
        ak = diffu(p)
        ae = diffu(q)
        d = (1.0 + ae)*g11 + (1.0 + ak)*g22
        wk = 0.5*(u(i + 1, j) - u(i - 1, j))
        we = 0.5*(u(i, j + 1) - u(i, j - 1))
        wkk = u(i + 1, j) - 2.0*u(i, j) + u(i - 1, j)
        wee = u(i, j + 1) - 2.0*u(i, j) + u(i, j - 1)
        du = 0.5*(g11*(ae*wee + q*we) + g22*(ak*wkk + p*wk) + te*we + tk*wk)/d
        wk = 0.5*(v(i + 1, j) - v(i - 1, j))
        we = 0.5*(v(i, j + 1) - v(i, j - 1))
        wkk = v(i + 1, j) - 2.0*v(i, j) + v(i - 1, j)
        wee = v(i, j + 1) - 2.0*v(i, j) + v(i, j - 1)
        dv = 0.5*(g11*(ae*wee + q*we) + g22*(ak*wkk + p*wk) + te*we + tk*wk)/d
        if (.not. (finite(du) .and. finite(dv))) cycle
        u(i, j) = u(i, j) + omega*du
        v(i, j) = v(i, j) + omega*dv
        uu(1, 1) = u(i, j)
        vv(1, 1) = v(i, j)
        call xyzuv(xin, yin, zin, idimi, jdimi, imi, jmi, uu, vv, xx, yy, zz, 1, 1, 1, 1)
        x(i, j) = xx(1, 1)
        y(i, j) = yy(1, 1)
        z(i, j) = zz(1, 1)
        rn = (/x(i, j), y(i, j), z(i, j)/)
        d1 = (/x(i + 1, j), y(i + 1, j), z(i + 1, j)/) - r
        d2 = (/x(i - 1, j), y(i - 1, j), z(i - 1, j)/) - r
        d3 = (/x(i, j - 1), y(i, j - 1), z(i, j - 1)/) - r
        d4 = (/x(i, j + 1), y(i, j + 1), z(i, j + 1)/) - r
        dd = min(min(min(dot(d1, d1), dot(d2, d2)), dot(d3, d3)), dot(d4, d4))
        mv = rn - r
        qv = 0.0
        if (dd > 0.0) qv = dot(mv, mv)/dd
        resmax = max(resmax, qv)
        sum = sum + qv
      end do
    end do
    if ((im - 2)*(jm - 2) > 0) then
      resrms = sqrt(sum)/real((im - 2)*(jm - 2))
    else
      resrms = 0.0
    end if
    resmax = sqrt(resmax)
  end subroutine uvsolv

  ! Point k of a line and its across tangent (side 1..4).
  subroutine linept(x, y, z, idim, im, jm, side, k, m, r)
    integer, intent(in) :: idim, im, jm, side, k, m
    real :: x(idim, *), y(idim, *), z(idim, *), r(3)
    integer :: i, j
    select case (side)
    case (1)
      i = k; j = 1 + m
    case (2)
      i = k; j = jm - m
    case (3)
      i = 1 + m; j = k
    case default
      i = im - m; j = k
    end select
    r = (/x(i, j), y(i, j), z(i, j)/)
  end subroutine linept

  subroutine angdel(iang, ispc, deca, decb, x, y, z, idim, jdim, im, jm, sx, sy, angi, angj, &
                    deli, delj)
    integer, intent(in) :: iang(4), ispc(4), idim, jdim, im, jm
    real, intent(in) :: deca(4), decb(4)
    real :: x(idim, *), y(idim, *), z(idim, *), sx(idim, 2), sy(jdim, 2)
    real :: angi(idim, 2), angj(jdim, 2), deli(idim, 2), delj(jdim, 2)
    real :: right, a(3), b(3), al(3), ac(3), ti(3), tj(3), li, lj, c, ea, eb, f, a1, an, sk
    real :: ang(30), del(30), s(30)
    integer :: side, n, k, col
    logical :: row
    call xyzst(x, y, z, sx, sy, idim, jdim, im, jm)
    right = 0.5*acos(-1.0)
    do side = 1, 4
      if (iang(side) == 0 .and. ispc(side) == 0) cycle
      row = side <= 2
      col = side
      if (.not. row) col = side - 2
      if (row) then
        n = im
        ang(1:n) = angi(1:n, col)
        del(1:n) = deli(1:n, col)
        s(1:n) = sx(1:n, col)
      else
        n = jm
        ang(1:n) = angj(1:n, col)
        del(1:n) = delj(1:n, col)
        s(1:n) = sy(1:n, col)
      end if
      do k = 1, n
        if (k == 1) then
          call linept(x, y, z, idim, im, jm, side, 2, 0, a)
          call linept(x, y, z, idim, im, jm, side, 1, 0, b)
          al = a - b
        else if (k == n) then
          call linept(x, y, z, idim, im, jm, side, n, 0, a)
          call linept(x, y, z, idim, im, jm, side, n - 1, 0, b)
          al = a - b
        else
          call linept(x, y, z, idim, im, jm, side, k + 1, 0, a)
          call linept(x, y, z, idim, im, jm, side, k - 1, 0, b)
          al = 0.5*(a - b)
        end if
        call linept(x, y, z, idim, im, jm, side, k, 1, a)
        call linept(x, y, z, idim, im, jm, side, k, 0, b)
        ac = a - b
        if (side == 2 .or. side == 4) ac = b - a
        if (row) then
          ti = al; tj = ac
        else
          ti = ac; tj = al
        end if
        if (iang(side) > 0) then
          li = sqrt(dot(ti, ti))
          lj = sqrt(dot(tj, tj))
          if (li < 1e-6 .or. lj < 1e-6) then
            ang(k) = right
          else
            c = dot(ti, tj)/(lj*li)
            c = max(min(c, 1.0), -1.0)
            ang(k) = acos(c)
          end if
        end if
        if (ispc(side) > 0) then
          if (row) then
            del(k) = sqrt(dot(tj, tj))
          else
            del(k) = sqrt(dot(ti, ti))
          end if
        end if
      end do
      if (iang(side) == 2 .or. iang(side) == 4) then
        do k = 2, n - 1
          ang(k) = ang(n)*s(k) + (1.0 - s(k))*ang(1)
        end do
      end if
      if (ispc(side) == 2) then
        do k = 2, n - 1
          del(k) = del(n)*s(k) + (1.0 - s(k))*del(1)
        end do
      end if
      ea = -2.3/max(deca(side), 1e-6)
      eb = -2.3/max(decb(side), 1e-6)
      if (iang(side) == 3 .or. iang(side) == 4) then
        do k = 1, n
          sk = s(k)
          f = exp(max(max(ea*sk, -75.0), eb*(1.0 - sk)))
          ang(k) = f*(ang(k) - right) + right
        end do
      else if (iang(side) == 5) then
        a1 = ang(1) - right
        an = ang(n) - right
        do k = 1, n
          sk = s(k)
          ang(k) = a1*exp(max(ea*sk, -75.0)) + an*exp(max(eb*(1.0 - sk), -75.0)) + right
        end do
      end if
      if (row) then
        angi(1:n, col) = ang(1:n)
        deli(1:n, col) = del(1:n)
      else
        angj(1:n, col) = ang(1:n)
        delj(1:n, col) = del(1:n)
      end if
    end do
  end subroutine angdel

  real function relax(v, w, c1, c2)
    real, intent(in) :: v, w, c1, c2
    real :: delta, step
    delta = w - v
    if (.not. finite(delta)) then
      relax = v
      return
    end if
    step = min(abs(delta)*c1, max(abs(v), 1.0)*c2)
    if (delta >= 0.0) then
      relax = v + step
    else
      relax = v - step
    end if
  end function relax

  real function powi(x, n)
    real, intent(in) :: x
    integer, intent(in) :: n
    powi = x**n
  end function powi

  subroutine cross(a, b, c)
    real, intent(in) :: a(3), b(3)
    real, intent(out) :: c(3)
    c(1) = a(2)*b(3) - a(3)*b(2)
    c(2) = a(3)*b(1) - a(1)*b(3)
    c(3) = a(1)*b(2) - a(2)*b(1)
  end subroutine cross

  ! Boundary values of one line (side 1..4).
  subroutine lineup(x, y, z, idim, im, jm, side, n, ipa, ipb, pv, qv, ang, del, c1, c2)
    integer, intent(in) :: idim, im, jm, side, n, ipa, ipb
    real :: x(idim, *), y(idim, *), z(idim, *), pv(*), qv(*), ang(*), del(*)
    real, intent(in) :: c1, c2
    real :: t(3, 30), e(3, 30), a(3), b(3), dir, lt, nv(3), ln, theta, delta, le, len, nh(3), w(3)
    real :: rtt(3), rte(3), ree(3), r0(3), r1(3), r2(3), g11, g22, g12, g, er, tr, pw, qw
    integer :: k, p
    dir = 1.0
    if (side == 2 .or. side == 4) dir = -1.0
    do k = 1, n
      if (k == 1) then
        call linept(x, y, z, idim, im, jm, side, 2, 0, a)
        call linept(x, y, z, idim, im, jm, side, 1, 0, b)
        t(:, k) = a - b
      else if (k == n) then
        call linept(x, y, z, idim, im, jm, side, n, 0, a)
        call linept(x, y, z, idim, im, jm, side, n - 1, 0, b)
        t(:, k) = a - b
      else
        call linept(x, y, z, idim, im, jm, side, k + 1, 0, a)
        call linept(x, y, z, idim, im, jm, side, k - 1, 0, b)
        t(:, k) = 0.5*(a - b)
      end if
      call linept(x, y, z, idim, im, jm, side, k, 1, a)
      call linept(x, y, z, idim, im, jm, side, k, 0, b)
      e(:, k) = dir*(a - b)
      lt = sqrt(dot(t(:, k), t(:, k)))
      call cross(t(:, k), e(:, k), nv)
      ln = sqrt(dot(nv, nv))
      if (lt > 1e-6 .and. sqrt(ln) > 1e-6) then
        theta = ang(k)
        delta = del(k)
        le = sqrt(dot(e(:, k), e(:, k)))
        p = ipb
        if (le > delta) p = ipa
        len = delta*powi(delta/le, p)/lt
        nh = (/nv(1)/ln, nv(2)/ln, nv(3)/ln/)
        call cross(nh, t(:, k), w)
        e(:, k) = len*(cos(theta)*t(:, k) + sin(theta)*w)
      end if
    end do
    do k = 1, n
      if (k == 1) then
        call linept(x, y, z, idim, im, jm, side, 2, 0, a)
        call linept(x, y, z, idim, im, jm, side, 1, 0, b)
        call linept(x, y, z, idim, im, jm, side, 3, 0, r2)
        rtt = 0.5*(8.0*a - 7.0*b - r2) - 3.0*t(:, k)
        rte = e(:, 2) - e(:, 1)
      else if (k == n) then
        call linept(x, y, z, idim, im, jm, side, n - 1, 0, a)
        call linept(x, y, z, idim, im, jm, side, n, 0, b)
        call linept(x, y, z, idim, im, jm, side, n - 2, 0, r2)
        rtt = 0.5*(8.0*a - 7.0*b - r2) + 3.0*t(:, k)
        rte = e(:, n) - e(:, n - 1)
      else
        call linept(x, y, z, idim, im, jm, side, k + 1, 0, a)
        call linept(x, y, z, idim, im, jm, side, k, 0, b)
        call linept(x, y, z, idim, im, jm, side, k - 1, 0, r2)
        rtt = a - 2.0*b + r2
        rte = 0.5*(e(:, k + 1) - e(:, k - 1))
      end if
      call linept(x, y, z, idim, im, jm, side, k, 0, r0)
      call linept(x, y, z, idim, im, jm, side, k, 1, r1)
      call linept(x, y, z, idim, im, jm, side, k, 2, r2)
      ree = 0.5*(8.0*r1 - 7.0*r0 - r2) - (3.0*dir)*e(:, k)
      g11 = dot(t(:, k), t(:, k))
      g22 = dot(e(:, k), e(:, k))
      g12 = dot(t(:, k), e(:, k))
      g = g11*g22 - g12*g12
      a = g11*ree + g22*rtt - 2.0*g12*rte
      er = dot(e(:, k), a)
      tr = dot(t(:, k), a)
      pw = (g12*er - g22*tr)/(g22*g)
      qw = (g12*tr - g11*er)/(g11*g)
      if (side <= 2) then
        pv(k) = relax(pv(k), pw, c1, c2)
        qv(k) = relax(qv(k), qw, c1, c2)
      else
        pv(k) = relax(pv(k), qw, c1, c2)
        qv(k) = relax(qv(k), pw, c1, c2)
      end if
    end do
  end subroutine lineup

  subroutine phipsi(x, y, z, phi, psi, phi0, psi0, idim, jdim, im, jm, prow, qrow, pcol, qcol, &
                    angi, angj, deli, delj, mods, dcy, ipw, omega, relx, rlim)
    integer, intent(in) :: idim, jdim, im, jm, mods(4), ipw(8)
    real :: x(idim, *), y(idim, *), z(idim, *), phi(idim, *), psi(idim, *)
    real :: phi0(idim, *), psi0(idim, *), prow(idim, 2), qrow(idim, 2), pcol(jdim, 2), qcol(jdim, 2)
    real :: angi(idim, 2), angj(jdim, 2), deli(idim, 2), delj(jdim, 2), dcy(4)
    real :: omega, relx, rlim
    real :: c1, c2, dxi, deta, ex(4), b1, b2, cc1, cc2, c11, cm1, c1m, cmm, pl, pr, pb, pt, s, w
    integer :: i, j, l, side, jb, ib, q
    if (omega < 0.0) omega = 0.5
    if (relx < 0.0) relx = 0.1
    if (rlim < 0.0) rlim = 0.1
    c1 = min(omega, relx)
    c2 = min(omega, rlim)
    dxi = 1.0/real(im - 1)
    deta = 1.0/real(jm - 1)
    ex = 0.0
    do l = 1, 4
      if (mods(l) > 0) ex(l) = -2.3/max(dcy(l), 1e-6)
    end do
    do side = 1, 2
      jb = 1
      if (side == 2) jb = jm
      if (mods(side) <= 0) then
        do i = 1, im
          prow(i, side) = phi0(i, jb)
          qrow(i, side) = psi0(i, jb)
        end do
      else
        call lineup(x, y, z, idim, im, jm, side, im, ipw(2*side - 1), ipw(2*side), &
                    prow(1, side), qrow(1, side), angi(1, side), deli(1, side), c1, c2)
      end if
    end do
    do side = 1, 2
      ib = 1
      if (side == 2) ib = im
      if (mods(side + 2) <= 0) then
        do j = 1, jm
          pcol(j, side) = phi0(ib, j)
          qcol(j, side) = psi0(ib, j)
        end do
      else
        call lineup(x, y, z, idim, im, jm, side + 2, jm, ipw(2*side + 3), ipw(2*side + 4), &
                    pcol(1, side), qcol(1, side), angj(1, side), delj(1, side), c1, c2)
      end if
    end do
    ! phi from the p values, then psi from the q values.
    do q = 1, 2
      if (q == 1) then
        c11 = 0.5*(prow(1, 1) + pcol(1, 1))
        cm1 = 0.5*(prow(im, 1) + pcol(1, 2))
        c1m = 0.5*(prow(1, 2) + pcol(jm, 1))
        cmm = 0.5*(prow(im, 2) + pcol(jm, 2))
      else
        c11 = 0.5*(qrow(1, 1) + qcol(1, 1))
        cm1 = 0.5*(qrow(im, 1) + qcol(1, 2))
        c1m = 0.5*(qrow(1, 2) + qcol(jm, 1))
        cmm = 0.5*(qrow(im, 2) + qcol(jm, 2))
      end if
      do j = 1, jm
        do i = 1, im
          b1 = 0.0; b2 = 0.0; cc1 = 0.0; cc2 = 0.0
          if (mods(1) > 0) b1 = exp(max(ex(1)*real(j - 1)*deta, -75.0))
          if (mods(2) > 0) b2 = exp(max(ex(2)*real(jm - j)*deta, -75.0))
          if (mods(3) > 0) cc2 = exp(max(ex(3)*real(i - 1)*dxi, -75.0))
          if (mods(4) > 0) cc1 = exp(max(ex(4)*real(im - i)*dxi, -75.0))
          if (q == 1) then
            pb = prow(i, 1); pt = prow(i, 2); pl = pcol(j, 1); pr = pcol(j, 2)
          else
            pb = qrow(i, 1); pt = qrow(i, 2); pl = qcol(j, 1); pr = qcol(j, 2)
          end if
          if (i == 1) then
            pb = c11; pt = c1m
          else if (i == im) then
            pb = cm1; pt = cmm
          end if
          if (j == 1) then
            pl = c11; pr = cm1
          else if (j == jm) then
            pl = c1m; pr = cmm
          end if
          s = b1*pb + b2*pt + cc1*pr + cc2*pl - b1*(cc1*cm1 + cc2*c11) - b2*(cc1*cmm + cc2*c1m)
          w = (b1 + b2 + cc1 + cc2) - (b1 + b2)*(cc1 + cc2)
          if (q == 1) then
            phi(i, j) = w*s + (1.0 - w)*phi0(i, j)
          else
            psi(i, j) = w*s + (1.0 - w)*psi0(i, j)
          end if
        end do
      end do
    end do
  end subroutine phipsi

end program bulbgrid
